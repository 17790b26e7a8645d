#pragma once

// The text form of a window's layout: nested objects, each with a name, a class and properties.
//
//     object Form1: TForm1
//       Caption = 'Form1'
//       object Button1: TButton
//         Left = 34
//         OnClick = Button1Click
//       end
//     end
//
// A value is a whole number, a 'quoted string' (a doubled '' stands for one quote), an identifier,
// a set of identifiers in [brackets] or a list of strings in (parentheses). The text is UTF-8, with
// or without a byte-order mark.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct FormValue {
    enum class Kind { Integer, String, Identifier, Set, Strings };
    Kind kind = Kind::Integer;
    std::int64_t integer = 0;
    std::string text;                // a string's content or an identifier
    std::vector<std::string> items;  // a set's identifiers or a list's strings
};

struct FormProperty {
    std::string name;  // may be dotted, as in Font.Name
    FormValue value;
    int line = 0;
};

struct FormObject {
    std::string name;
    std::string className;
    int line = 0;
    std::vector<FormProperty> properties;
    std::vector<FormObject> children;
};

// Throws FormError naming the file and line of the first thing it cannot read.
FormObject parseFormFile(std::string_view text, const std::string& fileName);
