#pragma once

// A form's pixels are laid out for a screen of its PixelsPerInch. The program's manifest declares
// it DPI-aware, so Windows does not stretch its windows: the form's pixels are scaled to the
// screen's dots per inch by PixelScale's rule. A window moved to a screen of another scale is told
// that screen's dots per inch and takes them on.

#include <windows.h>

#include "PixelScale.h"

class ScreenScale : public PixelScale {
public:
    explicit ScreenScale(int formPixelsPerInch)
        : PixelScale(formPixelsPerInch, startingScreenPixelsPerInch()) {}

    int screenPixelsPerInch() const { return screenPixels(); }
    void moveToScreen(int screenPixelsPerInch) {
        PixelScale::operator=(PixelScale(formPixels(), screenPixelsPerInch));
    }

private:
    static int startingScreenPixelsPerInch() {
        HDC screen = GetDC(nullptr);
        const int perInch = GetDeviceCaps(screen, LOGPIXELSY);
        ReleaseDC(nullptr, screen);
        return perInch;
    }
};
