// Prints where a form file puts the window and its controls, for the scripts that click and
// photograph the program, so that none of them restates the layout:
//
//   form-layout FORM_FILE
//
// One line each, words a shell's `read` or Python's split() takes apart; all in the window's own
// pixels, a control's place relative to the content scrolled to the stored position:
//
//   window LEFT TOP WIDTH HEIGHT          the window's place on the screen and its outer size
//   scroll POSITION                       the stored horizontal scroll position
//   content WIDTH HEIGHT                  how far the controls reach in the content
//   control NAME LEFT TOP WIDTH HEIGHT    each control, in the form file's order
//   start LEFT TOP WIDTH HEIGHT           the button captioned Start
//   start-centre X Y                      the middle of that button, where a click lands
//
// Exit status 1, with the reason, when the form file cannot be read or the program would refuse it.

#include <iostream>

#include "StoredForm.h"

namespace {

void printPlace(const TControl& control) {
    std::cout << control.Left << ' ' << control.Top << ' ' << control.Width << ' ' << control.Height
              << '\n';
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: form-layout FORM_FILE\n";
        return 2;
    }
    try {
        const StoredForm form(argv[1]);
        const TControl& start = form.startButton();
        const TSize content = form.ContentExtent();
        std::cout << "window " << form.Left << ' ' << form.Top << ' ' << form.Width << ' '
                  << form.Height << '\n'
                  << "scroll " << form.HorzScrollPosition << '\n'
                  << "content " << content.Width << ' ' << content.Height << '\n';
        for (const auto& control : form.Controls()) {
            std::cout << "control " << control->Name << ' ';
            printPlace(*control);
        }
        std::cout << "start ";
        printPlace(start);
        std::cout << "start-centre " << start.Left + start.Width / 2 << ' '
                  << start.Top + start.Height / 2 << '\n';
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
    return 0;
}
