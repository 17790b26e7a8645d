// Prints where a form file puts the controls and what it says of them, as one JSON object, for
// the scripts that click, photograph and read the program, so that none of them restates the
// layout:
//
//   form-layout FORM_FILE [--client WIDTHxHEIGHT | --scrolled X Y]
//
// All in the window's own pixels, a control's place relative to the content scrolled to the stored
// position:
//
//   caption        the form's caption, the window's title
//   scroll         the stored horizontal scroll position
//   content        how far the controls reach in the content: width, height
//   font           the font every control writes in: pixels, its characters' height, and face
//   tab            the controls Tab walks through, in order
//   controls       each control by its name, in the form file's order: its left, top, width and
//                  height; its kind, image, button or memo; the name a screen reader says, its
//                  accessible name or for a button without one its caption, and its accessible
//                  description, each "" where it has none; and a memo's background color as
//                  [red, green, blue]
//
// Given a client area's size, or where its scroll bars stand, it adds where a window at the form's
// own scale, as it opens with that client area or scrolled there, shows each control, as ShownForm
// works it out, from the client area's corner:
//
//   scrolled       how far the window is scrolled: [x, y]
//   shown          each control by its name: its left, top, width and height
//
// The form file is read by the tests' own reader, not the program's. Exit status 1, with the file
// and the reason, when the form file cannot be read or a place in it is not a whole number.

#include <cstdio>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "FormDescription.h"
#include "ShownForm.h"

namespace {

// The text as a JSON string.
std::string quoted(const std::string& text) {
    std::string json = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            static const char digits[] = "0123456789abcdef";
            json += "\\u00";
            json += digits[c >> 4];
            json += digits[c & 15];
        } else {
            json += c;
        }
    }
    return json + '"';
}

std::string textOr(const FormDescription& control, const std::string& property) {
    return control.has(property) ? control.text(property) : "";
}

void printControl(const FormDescription& control) {
    static const std::map<std::string, std::string> kinds = {
        {"TImage", "image"}, {"TButton", "button"}, {"TMemo", "memo"}};
    const std::string spoken =
        control.has("AccessibleName") ? control.text("AccessibleName") : textOr(control, "Caption");
    std::cout << quoted(control.name) << ": {\"left\": " << control.integer("Left")
              << ", \"top\": " << control.integer("Top")
              << ", \"width\": " << control.integer("Width")
              << ", \"height\": " << control.integer("Height")
              << ", \"kind\": " << quoted(kinds.at(control.className))
              << ", \"name\": " << quoted(spoken)
              << ", \"description\": " << quoted(textOr(control, "AccessibleDescription"));
    if (control.className == "TMemo") {
        const QColor color = fixedColor(control.text("Color"));
        std::cout << ", \"color\": [" << color.red() << ", " << color.green() << ", "
                  << color.blue() << "]";
    }
    std::cout << "}";
}

// The window the words after the form file ask for: one with a client area WIDTHxHEIGHT as it
// opens, or one scrolled to X Y.
ShownForm shownFor(const FormDescription& form, const std::vector<std::string>& words) {
    Size client;
    if (words.size() == 2 && words[0] == "--client" &&
        std::sscanf(words[1].c_str(), "%dx%d", &client.width, &client.height) == 2) {
        return ShownForm(form, FormScale::qt(1), client);
    }
    if (words.size() == 3 && words[0] == "--scrolled") {
        return ShownForm(form, FormScale::qt(1), {})
            .scrolledTo(std::stoi(words[1]), std::stoi(words[2]));
    }
    throw std::invalid_argument("not --client WIDTHxHEIGHT or --scrolled X Y");
}

void printShown(const FormDescription& form, const ShownForm& shown) {
    std::cout << ",\n \"scrolled\": [" << shown.scrolledX() << ", " << shown.scrolledY()
              << "],\n \"shown\": {";
    const char* comma = "\n  ";
    for (const FormDescription& control : form.controls) {
        const Rect place = shown.control(control.name);
        std::cout << comma << quoted(control.name) << ": {\"left\": " << place.x
                  << ", \"top\": " << place.y << ", \"width\": " << place.width
                  << ", \"height\": " << place.height << "}";
        comma = ",\n  ";
    }
    std::cout << "}";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 4 && argc != 5) {
        std::cerr << "usage: form-layout FORM_FILE [--client WIDTHxHEIGHT | --scrolled X Y]\n";
        return 2;
    }
    try {
        const FormDescription form = readFormDescription(argv[1]);
        const std::optional<ShownForm> shown =
            argc > 2 ? std::optional(shownFor(form, {argv + 2, argv + argc})) : std::nullopt;
        std::cout << "{\"caption\": " << quoted(form.text("Caption"))
                  << ",\n \"scroll\": " << form.integer("HorzScrollBar.Position")
                  << ",\n \"content\": {\"width\": " << form.contentWidth()
                  << ", \"height\": " << form.contentHeight() << "}"
                  << ",\n \"font\": {\"pixels\": " << -form.integer("Font.Height")
                  << ", \"face\": " << quoted(form.text("Font.Name")) << "}"
                  << ",\n \"tab\": [";
        const char* comma = "";
        for (const std::string& name : form.tabOrder()) {
            std::cout << comma << quoted(name);
            comma = ", ";
        }
        std::cout << "],\n \"controls\": {";
        comma = "\n  ";
        for (const FormDescription& control : form.controls) {
            std::cout << comma;
            printControl(control);
            comma = ",\n  ";
        }
        std::cout << "}";
        if (shown) {
            printShown(form, *shown);
        }
        std::cout << "}\n";
    } catch (const std::exception& error) {
        std::cerr << argv[1] << ": " << error.what() << '\n';
        return 1;
    }
    return 0;
}
