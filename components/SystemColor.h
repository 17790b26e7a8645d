#pragma once

// The desktop's own colours as a form stores them: a TColor whose top byte is 0xFF and whose low
// byte indexes the desktop's palette. Each back end resolves them to the colours the desktop
// shows when it paints a control.

#include "TColor.h"

constexpr TColor kSystemColorFlag = 0xFF000000;
constexpr TColor clWindowText = kSystemColorFlag | 8;
constexpr TColor clBtnFace = kSystemColorFlag | 15;

constexpr bool isSystemColor(TColor color) {
    return color != clInvalid && (color & 0xFF000000) == kSystemColorFlag;
}
