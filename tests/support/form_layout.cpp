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
//   caption TEXT                          the form's caption, the window's title
//   kind NAME image|button|memo           each control's kind, in the form file's order
//   name NAME TEXT                        what a screen reader names each control: its accessible
//                                         name, or for a button without one its caption
//   description NAME TEXT                 each control's accessible description, where it has one
//   color NAME RED GREEN BLUE             each memo's background colour
//   tab NAME...                           the controls Tab walks through, in order
//
// Exit status 1, with the reason, when the form file cannot be read or the program would refuse it.

#include <iostream>

#include "StoredForm.h"
#include "TButton.h"
#include "TImage.h"
#include "TMemo.h"

namespace {

void printPlace(const TControl& control) {
    std::cout << control.Left << ' ' << control.Top << ' ' << control.Width << ' ' << control.Height
              << '\n';
}

const char* kindOf(const TControl& control) {
    if (dynamic_cast<const TImage*>(&control)) {
        return "image";
    }
    return dynamic_cast<const TButton*>(&control) ? "button" : "memo";
}

void printTexts(const TControl& control) {
    const std::string& name = control.Name;
    std::cout << "kind " << name << ' ' << kindOf(control) << '\n';
    const auto* button = dynamic_cast<const TButton*>(&control);
    const std::string& spoken =
        control.AccessibleName.empty() && button ? button->Caption : control.AccessibleName;
    if (!spoken.empty()) {
        std::cout << "name " << name << ' ' << spoken << '\n';
    }
    if (!control.AccessibleDescription.empty()) {
        std::cout << "description " << name << ' ' << control.AccessibleDescription << '\n';
    }
    if (const auto* memo = dynamic_cast<const TMemo*>(&control)) {
        std::cout << "color " << name << ' ' << int(redOf(memo->Color)) << ' '
                  << int(greenOf(memo->Color)) << ' ' << int(blueOf(memo->Color)) << '\n';
    }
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
                  << start.Top + start.Height / 2 << '\n'
                  << "caption " << form.Caption << '\n';
        for (const auto& control : form.Controls()) {
            printTexts(*control);
        }
        std::cout << "tab";
        for (const TWinControl* control : form.TabOrder()) {
            std::cout << ' ' << control->Name;
        }
        std::cout << '\n';
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
    return 0;
}
