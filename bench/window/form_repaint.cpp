#include "PressChange.h"
#include "TApplication.h"
#include "Unit1.h"

// The program's own window, except that Start only changes one column of each plot and lets the
// plots repaint through the same change notice the analysis gives: a press here costs the click
// and the repaint of the plots with nothing counted or drawn, which is what a press in the program
// is held against.
int main(int argc, char** argv) {
    TApplication application(argc, argv);
    application.CreateForm(Form1);
    Form1->Button1->OnClick = [](TObject*) {
        for (TImage* plot : {Form1->Image2, Form1->Image3, Form1->Image4}) {
            changeColumn(plot->Picture.Bitmap());
        }
    };
    return application.Run();
}
