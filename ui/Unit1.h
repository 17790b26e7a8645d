#pragma once

// The program's one window: the source picture, its three channel plots with a coloured text box
// under each, and the "Start" button that draws the plots.

#include "TButton.h"
#include "TForm.h"
#include "TImage.h"
#include "TMemo.h"

class TForm1 : public TForm {
public:
    TForm1();

    TButton* Button1 = nullptr;
    TImage* Image1 = nullptr;
    TImage* Image2 = nullptr;
    TImage* Image3 = nullptr;
    TImage* Image4 = nullptr;
    TMemo* Memo1 = nullptr;
    TMemo* Memo2 = nullptr;
    TMemo* Memo3 = nullptr;

    void Button1Click(TObject* Sender);
};

extern TForm1* Form1;
