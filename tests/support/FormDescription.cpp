/*
 * Reads the text of a form file into a tree of FormDescription objects and answers questions about
 * it. A LineReader hands out trimmed, counted lines; parseFormDescription takes the form's own
 * object line, and readBody fills the object and calls itself for each object nested in it. Values
 * stay strings until they are asked for, so a number that is not whole is reported when integer is
 * called and not while parsing. The layout and tab order helpers build on integer and look at an
 * object's direct controls.
 */
#include "FormDescription.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

// Carriage returns go with the blanks, so that a file with CR LF line ends reads like one with LF.
// A line of nothing but blanks must return early, since substr throws when it starts at npos.
std::string trimmed(const std::string& line) {
    const auto first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos) {
        return {};
    }
    return line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
}

class LineReader {
public:
    LineReader(const std::string& text, const std::string& fileName)
        : lines_(text), fileName_(fileName) {}

    // The number grows only for a line that was there, so a refusal at the end of the text names
    // its last line. Blank lines are counted and come back empty; at the end `line` keeps what it
    // held.
    bool next(std::string& line) {
        std::string raw;
        if (!std::getline(lines_, raw)) {
            return false;
        }
        ++number_;
        line = trimmed(raw);
        return true;
    }

    [[noreturn]] void refuse(const std::string& what) const {
        throw std::runtime_error(fileName_ + ":" + std::to_string(number_) + ": " + what);
    }

    // The text inside a quoted value, its doubled quotes made single.
    std::string unquoted(const std::string& value) const {
        // The length is tested as well because a lone quote is both the first and the last
        // character.
        if (value.size() < 2 || value.front() != '\'' || value.back() != '\'') {
            refuse("not a quoted text: " + value);
        }
        std::string text;
        // Runs between the outer quotes. Once a quote is copied, the character after it, its twin,
        // is skipped: 'it''s' gives it's.
        for (std::size_t i = 1; i + 1 < value.size(); ++i) {
            text += value[i];
            if (value[i] == '\'') {
                ++i;
            }
        }
        return text;
    }

private:
    std::istringstream lines_;
    std::string fileName_;
    int number_ = 0;
};

// Starts after the object line, which the caller has taken, and returns at the `end` that matches
// it, the recursion pairing each nested object with its own. A property written twice keeps its
// last value, while a list written twice grows.
void readBody(LineReader& reader, FormDescription& object) {
    std::string line;
    while (reader.next(line)) {
        if (line.empty()) {
            continue;
        }
        if (line == "end") {
            return;
        }
        if (line.starts_with("object ")) {
            const auto colon = line.find(':');
            if (colon == std::string::npos) {
                reader.refuse("an object without a class");
            }
            // The reference holds through the recursion, which adds to this control's own controls
            // and not to the vector the control stands in.
            FormDescription& control = object.controls.emplace_back();
            // The 7 is the length of "object ". In "object Form1: TForm1" the colon is at 12, so
            // five characters from 7 on give Form1.
            control.name = trimmed(line.substr(7, colon - 7));
            control.className = trimmed(line.substr(colon + 1));
            readBody(reader, control);
            continue;
        }
        // The first " = " splits the line, so a value may hold another one. The line is already
        // trimmed, so a property with nothing after its equals sign is refused here.
        const auto equals = line.find(" = ");
        if (equals == std::string::npos) {
            reader.refuse("neither an object, its end nor a property: " + line);
        }
        const std::string property = line.substr(0, equals);
        const std::string value = line.substr(equals + 3);
        if (value == "(") {
            std::vector<std::string>& items = object.lists[property];
            std::string item;
            for (bool last = false; !last;) {
                if (!reader.next(item)) {
                    reader.refuse("the list " + property + " does not end");
                }
                // The closing bracket stands behind the last text, outside its quotes: 'b') ends
                // the list, while 'b)' ends with a quote and does not. A bracket alone on its line
                // leaves an empty item, which unquoted refuses.
                last = item.ends_with(')');
                if (last) {
                    item.pop_back();
                }
                items.push_back(reader.unquoted(item));
            }
        } else if (value.starts_with('\'')) {
            object.values[property] = reader.unquoted(value);
        } else {
            object.values[property] = value;
        }
    }
    reader.refuse(object.name + " does not end");
}

}  // namespace

int FormDescription::integer(const std::string& property) const {
    const std::string& written = text(property);
    int value = 0;
    const auto [end, error] =
        std::from_chars(written.data(), written.data() + written.size(), value);
    // The number must use up the whole text: 12px stops early and is refused, as are an empty
    // text, a leading plus and a number too large for an int.
    if (error != std::errc() || end != written.data() + written.size()) {
        throw std::runtime_error(name + "." + property + ": not a whole number: " + written);
    }
    return value;
}

const std::string& FormDescription::text(const std::string& property) const {
    const auto found = values.find(property);
    if (found == values.end()) {
        throw std::runtime_error(name + " stores no " + property);
    }
    return found->second;
}

const std::vector<std::string>& FormDescription::list(const std::string& property) const {
    const auto found = lists.find(property);
    if (found == lists.end()) {
        throw std::runtime_error(name + " stores no list " + property);
    }
    return found->second;
}

// Finds the first direct control of that name; controls nested deeper are reached by asking their
// parent.
const FormDescription& FormDescription::control(const std::string& controlName) const {
    for (const FormDescription& control : controls) {
        if (control.name == controlName) {
            return control;
        }
    }
    throw std::out_of_range(name + " has no control " + controlName);
}

std::vector<std::string> FormDescription::tabOrder() const {
    // The map sorts by number, so 10 comes after 9. When two controls store the same number, the
    // later one's name replaces the earlier one's.
    std::map<int, std::string> byTabOrder;
    for (const FormDescription& control : controls) {
        if (control.has("TabOrder")) {
            byTabOrder[control.integer("TabOrder")] = control.name;
        }
    }
    std::vector<std::string> names;
    for (const auto& [tabOrder, name] : byTabOrder) {
        names.push_back(name);
    }
    return names;
}

int FormDescription::contentWidth() const {
    int width = 0;
    for (const FormDescription& control : controls) {
        // A stored Left counts from the scrolled edge, so the stored position is added to get the
        // place in the content: 6 + 700 + 300 gives 1006.
        width = std::max(width, integer("HorzScrollBar.Position") + control.integer("Left") +
                                    control.integer("Width"));
    }
    return width;
}

int FormDescription::contentHeight() const {
    int height = 0;
    for (const FormDescription& control : controls) {
        height = std::max(height, control.integer("Top") + control.integer("Height"));
    }
    return height;
}

// Blank lines before the form are skipped, and a text without any other line is refused. Reading
// stops at the form's own `end`.
FormDescription parseFormDescription(const std::string& text, const std::string& fileName) {
    LineReader reader(text, fileName);
    std::string line;
    while (reader.next(line) && line.empty()) {
    }
    if (!line.starts_with("object ") || line.find(':') == std::string::npos) {
        reader.refuse("the form file does not start with its form's object");
    }
    FormDescription form;
    const auto colon = line.find(':');
    form.name = trimmed(line.substr(7, colon - 7));
    form.className = trimmed(line.substr(colon + 1));
    readBody(reader, form);
    return form;
}

// The path also serves as the file name in the messages of the parser.
FormDescription readFormDescription(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw std::runtime_error(path + ": cannot be read");
    }
    std::ostringstream text;
    text << file.rdbuf();
    return parseFormDescription(text.str(), path);
}

// Names are looked up first, by their exact case, and then the value is tried as a decimal number.
// Anything else gives an invalid QColor.
QColor fixedColor(const std::string& value) {
    static const std::map<std::string, QColor, std::less<>> named = {
        {"clBlack", QColor(0, 0, 0)},        {"clMaroon", QColor(128, 0, 0)},
        {"clGreen", QColor(0, 128, 0)},      {"clOlive", QColor(128, 128, 0)},
        {"clNavy", QColor(0, 0, 128)},       {"clPurple", QColor(128, 0, 128)},
        {"clTeal", QColor(0, 128, 128)},     {"clGray", QColor(128, 128, 128)},
        {"clSilver", QColor(192, 192, 192)}, {"clRed", QColor(255, 0, 0)},
        {"clLime", QColor(0, 255, 0)},       {"clYellow", QColor(255, 255, 0)},
        {"clBlue", QColor(0, 0, 255)},       {"clFuchsia", QColor(255, 0, 255)},
        {"clAqua", QColor(0, 255, 255)},     {"clWhite", QColor(255, 255, 255)}};
    if (const auto found = named.find(value); found != named.end()) {
        return found->second;
    }
    unsigned long number = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (error != std::errc() || end != value.data() + value.size() || number > 0xFFFFFF) {
        return {};
    }
    // Red is the lowest byte: 255 gives pure red and 16711680, which is 0xFF0000, pure blue.
    return QColor(int(number & 0xFF), int(number >> 8 & 0xFF), int(number >> 16 & 0xFF));
}
