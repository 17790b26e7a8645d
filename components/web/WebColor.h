#pragma once

// Stored colours as a page's style takes them: plain colours as they are, system colours as the
// browser's own for a button's face and for text.

#include <string>

#include "SystemColor.h"

inline std::string toCssColor(TColor color) {
    if (color == clBtnFace) {
        return "ButtonFace";
    }
    if (color == clWindowText) {
        return "CanvasText";
    }
    return "rgb(" + std::to_string(redOf(color)) + "," + std::to_string(greenOf(color)) + "," +
           std::to_string(blueOf(color)) + ")";
}
