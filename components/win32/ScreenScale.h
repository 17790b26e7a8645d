#pragma once

// The program declares itself DPI-aware, so Windows no longer scales its windows: the stored
// pixels, meant for a screen of 96 dots per inch, are scaled to the screen's own here.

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
