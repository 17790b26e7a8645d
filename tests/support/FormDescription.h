#pragma once

// The form file read line by line on its own, apart from the program's reader, so that the tests
// and benchmarks take the places, colours and texts they expect from the file itself: a fault in
// the program's reading shows as a difference instead of being repeated in the expectation.
//
// It reads the file as it is written: an `object NAME: CLASS` line opens an object and `end`
// closes it; every other line is `PROPERTY = VALUE`, a value being a 'quoted' text (a doubled ''
// stands for one quote), a list of texts from `(` to `)` one a line, or a word taken as written.

#include <QColor>
#include <map>
#include <string>
#include <vector>

struct FormDescription {
    std::string name;
    std::string className;
    std::map<std::string, std::string, std::less<>> values;  // texts unquoted, the rest as written
    std::map<std::string, std::vector<std::string>, std::less<>> lists;
    std::vector<FormDescription> controls;

    bool has(const std::string& property) const { return values.contains(property); }
    // Each throws std::runtime_error naming the object when the property is missing or, for
    // integer, not a whole number.
    int integer(const std::string& property) const;
    const std::string& text(const std::string& property) const;
    const std::vector<std::string>& list(const std::string& property) const;
    // Throws std::out_of_range when no control has that name.
    const FormDescription& control(const std::string& name) const;

    // The names of the controls that take the keyboard, in their stored tab order.
    std::vector<std::string> tabOrder() const;

    // How far the controls reach in the content, the content scrolled to 0: the stored places are
    // those of the content scrolled to the stored position.
    int contentWidth() const;
    int contentHeight() const;
};

// Throws std::runtime_error naming the file and line it cannot read.
FormDescription readFormDescription(const std::string& path);
FormDescription parseFormDescription(const std::string& text, const std::string& fileName);

// A colour as the form file writes it: a number 0x00BBGGRR or one of the sixteen fixed colour
// names. The desktop's colours, such as clBtnFace, differ from one desktop to the next and give an
// invalid QColor: a test names the one its desktop shows.
QColor fixedColor(const std::string& value);
