#pragma once

// The window classes the program registers for its own windows: the form and the image control.

#include <windows.h>

// Registers the class `name` whose windows `procedure` handles, with the icon resource `icon` in
// their caption and on the taskbar, and returns the name. Each of the icon's two sizes is loaded
// from the resource's own image of that size, not scaled from another.
inline const wchar_t* registerWindowClass(const wchar_t* name, WNDPROC procedure,
                                          const wchar_t* icon = nullptr) {
    const HINSTANCE program = GetModuleHandleW(nullptr);
    const auto iconOfSize = [&](int width, int height) {
        return icon ? HICON(LoadImageW(program, icon, IMAGE_ICON, GetSystemMetrics(width),
                                       GetSystemMetrics(height), LR_DEFAULTCOLOR))
                    : nullptr;
    };
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = program;
    windowClass.hIcon = iconOfSize(SM_CXICON, SM_CYICON);
    windowClass.hIconSm = iconOfSize(SM_CXSMICON, SM_CYSMICON);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = name;
    RegisterClassExW(&windowClass);
    return name;
}
