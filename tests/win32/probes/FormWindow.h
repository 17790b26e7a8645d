// The window every probe looks into: the program's, found by the title its form gives it.
#pragma once

#include <windows.h>

#include <cstdio>
#include <cstdlib>

// The window titled Form1; the probe ends with status 1, saying so, when there is none.
inline HWND formWindow() {
    HWND window = FindWindowW(nullptr, L"Form1");
    if (!window) {
        std::fputs("there is no window Form1\n", stderr);
        std::exit(1);
    }
    return window;
}
