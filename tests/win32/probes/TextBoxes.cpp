// Prints the text of each text box in the window titled Form1, one box a line, in the order of
// the form's child windows, which is the tab order. A line break in a box shows as \n.

#include <windows.h>

#include <cstdio>
#include <string>

#include "FormWindow.h"

namespace {

BOOL CALLBACK printIfTextBox(HWND child, LPARAM) {
    wchar_t className[16];
    GetClassNameW(child, className, 16);
    if (lstrcmpiW(className, L"Edit") != 0) {
        return TRUE;
    }
    // GetWindowText would give another program's text box only the text it was made with.
    std::wstring text(std::size_t(SendMessageW(child, WM_GETTEXTLENGTH, 0, 0)) + 1, L'\0');
    text.resize(
        std::size_t(SendMessageW(child, WM_GETTEXT, WPARAM(text.size()), LPARAM(text.data()))));
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string utf8(std::size_t(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), utf8.data(), size, nullptr,
                        nullptr);
    std::string line;
    for (const char c : utf8) {
        if (c == '\n') {
            line += "\\n";
        } else if (c != '\r') {
            line += c;
        }
    }
    std::printf("%s\n", line.c_str());
    return TRUE;
}

}  // namespace

int main() {
    HWND window = formWindow();
    EnumChildWindows(window, printIfTextBox, 0);
    return 0;
}
