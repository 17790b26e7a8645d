// Arbitrary bytes as the form file of a form with the program's own members, so that a seed of the
// program's form reaches every property: the reader either builds the form or refuses the file with
// a FormError. Anything else, an escaping exception or a fault the sanitizers see, is a bug.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Resources.h"
#include "TButton.h"
#include "TForm.h"
#include "TImage.h"
#include "TMemo.h"
#include "../tests/support/BmpFixture.h"

namespace {

class TForm1 : public TForm {
public:
    TButton* Button1 = nullptr;
    TImage* Image1 = nullptr;
    TImage* Image2 = nullptr;
    TImage* Image3 = nullptr;
    TImage* Image4 = nullptr;
    TMemo* Memo1 = nullptr;
    TMemo* Memo2 = nullptr;
    TMemo* Memo3 = nullptr;

    void load(std::string_view text) {
        LoadForm(text, "fuzz.dfm", "TForm1",
                 {{"Button1", Button1},
                  {"Image1", Image1},
                  {"Image2", Image2},
                  {"Image3", Image3},
                  {"Image4", Image4},
                  {"Memo1", Memo1},
                  {"Memo2", Memo2},
                  {"Memo3", Memo3}},
                 {{"Button1Click", [](TObject*) {}}}, readPicture);
    }

private:
    // Every picture the form names is a small one, so that loading it costs little.
    static std::span<const std::uint8_t> readPicture(const std::string& name) {
        static const auto picture = BmpFixture{.width = 3, .height = 2}.bytes();
        if (name.empty()) {
            throw ResourceError("no file '' is built into the program");
        }
        return picture;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TForm1 form;
    try {
        form.load(std::string_view(reinterpret_cast<const char*>(data), size));
        form.ContentExtent();
        form.TabOrder();
    } catch (const FormError&) {
    }
    return 0;
}
