#pragma once

// A multi-line text box the user may type into: word wrap, Enter for a new line, Tab to move on,
// a single border and no scroll bars, in its own background colour and the form's font.

#include <string>
#include <string_view>
#include <vector>

#include "TColor.h"
#include "TWinControl.h"

class TMemo : public TWinControl {
public:
    TColor Color = clWhite;
    // The text it starts with, one entry per line.
    std::vector<std::string> Lines;

    // The lines as one text, each ended by `lineBreak`, so that one empty line is a box with a
    // second line to go to and no lines is an empty box.
    std::string Text(std::string_view lineBreak) const;

    void SetProperty(const FormProperty& property, const FormReading& reading) override;
    void CreateNative(NativeContainer& parent, std::int32_t offsetX, std::int32_t offsetY) override;
};
