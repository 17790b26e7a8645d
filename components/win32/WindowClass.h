#pragma once

// The window classes the program registers for its own windows: the form and the image control.

#include <windows.h>

// Registers the class `name` whose windows `procedure` handles, with `icon` in their caption, and
// returns the name.
inline const wchar_t* registerWindowClass(const wchar_t* name, WNDPROC procedure,
                                          HICON icon = nullptr) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hIcon = icon;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = name;
    RegisterClassExW(&windowClass);
    return name;
}
