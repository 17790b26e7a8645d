#include <benchmark/benchmark.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "Resources.h"
#include "TForm.h"
#include "TMemo.h"

namespace {

// A form of as many text boxes as its file names, each one a member of its own, as a form that
// grew by hand would be.
class TManyMemosForm : public TForm {
public:
    explicit TManyMemosForm(std::size_t count) : memos_(count) {}

    void load(std::string_view text) {
        std::vector<FormField> fields;
        fields.reserve(memos_.size());
        for (std::size_t i = 0; i < memos_.size(); ++i) {
            fields.emplace_back(memoName(i), memos_[i]);
        }
        LoadForm(text, "many.dfm", "TManyMemosForm", fields, {},
                 [](const std::string& name) -> std::span<const std::uint8_t> {
                     throw ResourceError("no file '" + name + "' is built into the program");
                 });
    }

    static std::string memoName(std::size_t i) { return "Memo" + std::to_string(i + 1); }

private:
    std::vector<TMemo*> memos_;
};

std::string manyMemosFile(std::size_t count) {
    std::string text = "object Form1: TManyMemosForm\n  Caption = 'Many'\n";
    for (std::size_t i = 0; i < count; ++i) {
        text += "  object " + TManyMemosForm::memoName(i) +
                ": TMemo\n    Left = " + std::to_string(i % 1000) +
                "\n    Top = " + std::to_string(i / 1000) +
                "\n    TabOrder = " + std::to_string(i % 32768) + "\n  end\n";
    }
    return text + "end\n";
}

// Reading a form file into a new form, as the program does once at start-up, with the controls
// made but no window shown.
void BM_ReadForm(benchmark::State& state) {
    const auto count = std::size_t(state.range(0));
    const std::string text = manyMemosFile(count);
    for (auto _ : state) {
        TManyMemosForm form(count);
        form.load(text);
        benchmark::DoNotOptimize(form.Controls().data());
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(count));
}
BENCHMARK(BM_ReadForm)->RangeMultiplier(10)->Range(100, 100000)->Unit(benchmark::kMillisecond);

}  // namespace
