#pragma once

// The program's manifest declares it DPI-aware, so Windows does not stretch its windows: the
// stored pixels, meant for a screen of 96 dots per inch, are scaled to the screen's own here.

#include <windows.h>

inline int screenDpi() {
    static const int dpi = [] {
        HDC screen = GetDC(nullptr);
        const int perInch = GetDeviceCaps(screen, LOGPIXELSY);
        ReleaseDC(nullptr, screen);
        return perInch;
    }();
    return dpi;
}

inline int scaledToScreen(int pixels) {
    return MulDiv(pixels, screenDpi(), USER_DEFAULT_SCREEN_DPI);
}
