// Tells the window titled Form1 what Windows tells a window dragged onto a screen of another scale:
// that screen's dots per inch, and the place and size, frame included, it suggests for the window
// there.
//
// Usage: dpi-changed.exe DOTS_PER_INCH LEFT TOP WIDTH HEIGHT

#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "FormWindow.h"

int main(int argc, char** argv) {
    if (argc != 6) {
        std::fputs("usage: dpi-changed.exe DOTS_PER_INCH LEFT TOP WIDTH HEIGHT\n", stderr);
        return 2;
    }
    // The place is in the screen's own pixels.
    SetProcessDPIAware();
    const WORD dpi = WORD(std::atoi(argv[1]));
    const int left = std::atoi(argv[2]);
    const int top = std::atoi(argv[3]);
    const RECT suggested{left, top, left + std::atoi(argv[4]), top + std::atoi(argv[5])};
    HWND window = formWindow();
    // The message carries the address of the rectangle, which is not copied across to the window's
    // process: the rectangle is written into that process's own memory.
    DWORD id = 0;
    GetWindowThreadProcessId(window, &id);
    HANDLE program = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, id);
    void* there = program ? VirtualAllocEx(program, nullptr, sizeof suggested,
                                           MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE)
                          : nullptr;
    if (!there || !WriteProcessMemory(program, there, &suggested, sizeof suggested, nullptr)) {
        std::fputs("the rectangle could not be handed to the window's process\n", stderr);
        return 1;
    }
    SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), LPARAM(there));
    VirtualFreeEx(program, there, 0, MEM_RELEASE);
    CloseHandle(program);
    return 0;
}
