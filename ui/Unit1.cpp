#include "Unit1.h"

#include "ChannelAnalysis.h"

TForm1* Form1 = nullptr;

TForm1::TForm1() {
    LoadFromResource("Unit1.dfm", "TForm1",
                     {{"Button1", Button1},
                      {"Image1", Image1},
                      {"Image2", Image2},
                      {"Image3", Image3},
                      {"Image4", Image4},
                      {"Memo1", Memo1},
                      {"Memo2", Memo2},
                      {"Memo3", Memo3}},
                     {{"Button1Click", [this](TObject* Sender) { Button1Click(Sender); }}});
}

// Scans the source picture over its own size, so that every pixel is counted once and nothing
// outside it is.
void TForm1::Button1Click(TObject*) {
    TPicture& source = Image1->Picture;
    analyseChannels(source.Width(), source.Height(), source, Image2->Picture, Image3->Picture,
                    Image4->Picture);
}
