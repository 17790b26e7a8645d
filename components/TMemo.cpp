/*
 * Keeps a memo's colour and starting lines, and joins the lines into one text.
 */
#include "TMemo.h"

#include "FormReading.h"

std::string TMemo::Text(std::string_view lineBreak) const {
    std::string text;
    for (const std::string& line : Lines) {
        // The last line gets a break too: "a" and "b" become "a", break, "b", break.
        text.append(line).append(lineBreak);
    }
    return text;
}

void TMemo::SetProperty(const FormProperty& property, const FormReading& reading) {
    if (property.name == "Color") {
        Color = FormReading::color(property);
    } else if (property.name == "Lines.Strings") {
        Lines = FormReading::strings(property);
    } else {
        TWinControl::SetProperty(property, reading);
    }
}
