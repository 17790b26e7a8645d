// Loaded by Windows into the program that shows the window titled Form1, for control-fonts.exe:
// a font handle means something only in the process that made it, where it is read. Asked by the
// message "ControlFonts" posted to the window, it sends the window given with it one line per
// control that has a font, as control-fonts.exe prints them, as WM_COPYDATA.

#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

BOOL CALLBACK describeFont(HWND control, LPARAM data) {
    const auto font = HFONT(SendMessageW(control, WM_GETFONT, 0, 0));
    if (!font) {
        return TRUE;
    }
    LOGFONTW described{};
    wchar_t line[128];
    RECT place;
    GetWindowRect(control, &place);
    if (GetObjectW(font, sizeof described, &described) == sizeof described) {
        std::swprintf(line, 128, L"%ld %ld\t%ld\t%ls\n", place.left, place.top, described.lfHeight,
                      described.lfFaceName);
    } else {
        std::swprintf(line, 128, L"%ld %ld\tan unreadable font\n", place.left, place.top);
    }
    *reinterpret_cast<std::wstring*>(data) += line;
    return TRUE;
}

}  // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK
    readFonts(int code, WPARAM removed, LPARAM message) {
    static const UINT asked = RegisterWindowMessageW(L"ControlFonts");
    const MSG& got = *reinterpret_cast<const MSG*>(message);
    if (code == HC_ACTION && removed == PM_REMOVE && got.message == asked) {
        std::wstring lines;
        EnumChildWindows(got.hwnd, describeFont, LPARAM(&lines));
        COPYDATASTRUCT data{0, DWORD(lines.size() * sizeof(wchar_t)), lines.data()};
        SendMessageW(HWND(got.wParam), WM_COPYDATA, WPARAM(got.hwnd), LPARAM(&data));
    }
    return CallNextHookEx(nullptr, code, removed, message);
}
