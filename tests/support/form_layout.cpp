// Prints where a form file puts the window and its controls, for the scripts that click and
// photograph the program, so that none of them restates the layout:
//
//   form-layout FORM_FILE
//   form-layout FORM_FILE WIDTHxHEIGHT qt:FACTOR|dpi:DOTS_PER_INCH [SCROLL_X SCROLL_Y]
//
// One line each, words a shell's `read` or Python's split() takes apart; all in the window's own
// pixels, a control's place relative to the content scrolled to the stored position:
//
//   window LEFT TOP WIDTH HEIGHT          the window's place on the screen and its outer size
//   scroll POSITION                       the stored horizontal scroll position
//   content WIDTH HEIGHT                  how far the controls reach in the content
//   font PIXELS FACE                      the font every control writes in: its characters'
//                                         height in pixels and its face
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
// Given a client area's size in screen pixels and how the screen scales the form, Qt's scale factor
// or Windows' dots per inch, it prints instead where a window that large shows the controls as it
// opens, as ShownForm works it out, in screen pixels from the client area's corner; given where its
// scroll bars stand, as they count, where a window scrolled there shows them:
//
//   scrolled X Y                          how far the window is scrolled, as its scroll bars count
//   shown NAME LEFT TOP WIDTH HEIGHT      each control, in the form file's order
//
// The form file is read by the tests' own reader, not the program's. Exit status 1, with the file
// and the reason, when the form file cannot be read or a place in it is not a whole number.

#include <cstdio>
#include <iostream>
#include <map>

#include "FormDescription.h"
#include "ShownForm.h"

namespace {

void printPlace(const FormDescription& control) {
    std::cout << control.integer("Left") << ' ' << control.integer("Top") << ' '
              << control.integer("Width") << ' ' << control.integer("Height") << '\n';
}

std::string textOr(const FormDescription& control, const std::string& property) {
    return control.has(property) ? control.text(property) : "";
}

const FormDescription& startButton(const FormDescription& form) {
    for (const FormDescription& control : form.controls) {
        if (control.className == "TButton" && textOr(control, "Caption") == "Start") {
            return control;
        }
    }
    throw std::runtime_error("the form has no button captioned Start");
}

void printTexts(const FormDescription& control) {
    static const std::map<std::string, std::string> kinds = {
        {"TImage", "image"}, {"TButton", "button"}, {"TMemo", "memo"}};
    const std::string& name = control.name;
    std::cout << "kind " << name << ' ' << kinds.at(control.className) << '\n';
    const std::string spoken =
        control.has("AccessibleName") ? control.text("AccessibleName") : textOr(control, "Caption");
    if (!spoken.empty()) {
        std::cout << "name " << name << ' ' << spoken << '\n';
    }
    if (control.has("AccessibleDescription")) {
        std::cout << "description " << name << ' ' << control.text("AccessibleDescription") << '\n';
    }
    if (control.className == "TMemo") {
        const QColor color = fixedColor(control.text("Color"));
        std::cout << "color " << name << ' ' << color.red() << ' ' << color.green() << ' '
                  << color.blue() << '\n';
    }
}

// Reads "qt:FACTOR" or "dpi:DOTS_PER_INCH".
FormScale scaleFrom(const std::string& word) {
    if (word.starts_with("qt:")) {
        return FormScale::qt(std::stod(word.substr(3)));
    }
    if (word.starts_with("dpi:")) {
        return FormScale::windows(std::stoi(word.substr(4)));
    }
    throw std::invalid_argument(word);
}

void printShown(const FormDescription& form, char** words, int count) {
    Size size;
    if (std::sscanf(words[0], "%dx%d", &size.width, &size.height) != 2) {
        throw std::invalid_argument(words[0]);
    }
    ShownForm shown(form, scaleFrom(words[1]), size);
    if (count == 4) {
        shown = shown.scrolledTo(std::stoi(words[2]), std::stoi(words[3]));
    }
    std::cout << "scrolled " << shown.scrolledX() << ' ' << shown.scrolledY() << '\n';
    for (const FormDescription& control : form.controls) {
        const Rect place = shown.control(control.name);
        std::cout << "shown " << control.name << ' ' << place.x << ' ' << place.y << ' '
                  << place.width << ' ' << place.height << '\n';
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 4 && argc != 6) {
        std::cerr << "usage: form-layout FORM_FILE [WIDTHxHEIGHT qt:FACTOR|dpi:DOTS_PER_INCH"
                     " [SCROLL_X SCROLL_Y]]\n";
        return 2;
    }
    try {
        const FormDescription form = readFormDescription(argv[1]);
        if (argc > 2) {
            printShown(form, argv + 2, argc - 2);
            return 0;
        }
        const FormDescription& start = startButton(form);
        std::cout << "window " << form.integer("Left") << ' ' << form.integer("Top") << ' '
                  << form.integer("Width") << ' ' << form.integer("Height") << '\n'
                  << "scroll " << form.integer("HorzScrollBar.Position") << '\n'
                  << "content " << form.contentWidth() << ' ' << form.contentHeight() << '\n'
                  << "font " << -form.integer("Font.Height") << ' ' << form.text("Font.Name")
                  << '\n';
        for (const FormDescription& control : form.controls) {
            std::cout << "control " << control.name << ' ';
            printPlace(control);
        }
        std::cout << "start ";
        printPlace(start);
        std::cout << "start-centre " << start.integer("Left") + start.integer("Width") / 2 << ' '
                  << start.integer("Top") + start.integer("Height") / 2 << '\n'
                  << "caption " << form.text("Caption") << '\n';
        for (const FormDescription& control : form.controls) {
            printTexts(control);
        }
        std::cout << "tab";
        for (const std::string& name : form.tabOrder()) {
            std::cout << ' ' << name;
        }
        std::cout << '\n';
    } catch (const std::exception& error) {
        std::cerr << argv[1] << ": " << error.what() << '\n';
        return 1;
    }
    return 0;
}
