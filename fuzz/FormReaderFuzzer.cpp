// Arbitrary bytes as a form file, read into a form with a member for each control the file holds,
// so that a seed of the program's own form reaches every property: the reader either builds the
// form or refuses the file with a FormError. Anything else, an escaping exception or a fault the
// sanitizers see, is a bug.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "AnyForm.h"
#include "BmpFixture.h"
#include "Resources.h"

namespace {

// Every picture the form names is a small one, so that loading it costs little.
std::span<const std::uint8_t> readPicture(const std::string& name) {
    static const auto picture = BmpFixture{.width = 3, .height = 2}.bytes();
    if (name.empty()) {
        throw ResourceError("no file '' is built into the program");
    }
    return picture;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const AnyForm form(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.dfm",
                           readPicture);
        form.ContentExtent();
        form.TabOrder();
    } catch (const FormError&) {
    }
    return 0;
}
