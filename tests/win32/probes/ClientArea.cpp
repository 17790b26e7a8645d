// Prints where the window titled Form1 has its client area on the screen, as X Y WIDTH HEIGHT. The
// window draws its own frame and caption, so the X server sees only the whole window; the client
// area inside it is known to Windows alone.

#include <windows.h>

#include <cstdio>

#include "FormWindow.h"

int main() {
    // Windows tells a program unaware of the screen's dots per inch where a DPI-aware window
    // would stand on a screen of 96; this one asks for the screen's own pixels.
    SetProcessDPIAware();
    HWND window = formWindow();
    POINT origin{};
    RECT client;
    ClientToScreen(window, &origin);
    GetClientRect(window, &client);
    std::printf("%ld %ld %ld %ld\n", origin.x, origin.y, client.right, client.bottom);
    return 0;
}
