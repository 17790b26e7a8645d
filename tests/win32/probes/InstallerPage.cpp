// Reads the page an installer or uninstaller made with NSIS shows, as Windows knows its controls,
// or presses one of its buttons: what a person sees and does on its pages, without a picture.
//
//   installer-page.exe CAPTION show      one line for each control shown: its class, for a button
//                                        whether it is checked (1, 0, or - for a push button), and
//                                        its text; for a picture, `picture`, its place on the
//                                        screen, WIDTHxHEIGHT+LEFT+TOP in the screen's pixels
//   installer-page.exe CAPTION click ID  presses the button ID of the window's foot: 1 Next,
//                                        2 Cancel, 3 Back
//   installer-page.exe CAPTION type TEXT makes TEXT the text of the page's text box, as typed
//
// Waits up to 30 s for a window of that caption; exits with 1 when none comes.

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::wstring text(HWND control) {
    // Asked of the control itself: Windows keeps no copy of the text of another process's
    // controls.
    wchar_t buffer[4096] = L"";
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(control, WM_GETTEXT, std::size(buffer), LPARAM(buffer), SMTO_BLOCK, 5000,
                        &copied);
    std::wstring line = buffer;
    for (wchar_t& c : line) {
        if (c == L'\r' || c == L'\n') {
            c = L' ';
        }
    }
    return line;
}

BOOL CALLBACK printControl(HWND control, LPARAM) {
    if (!IsWindowVisible(control)) {
        return TRUE;
    }
    wchar_t name[64] = L"";
    GetClassNameW(control, name, int(std::size(name)));
    const std::wstring kind = name;
    const LONG style = GetWindowLongW(control, GWL_STYLE);
    if (kind == L"Static" && (style & SS_TYPEMASK) == SS_BITMAP) {
        // The bitmap belongs to the installer's process, so its pixels are read from the screen.
        RECT place{};
        GetWindowRect(control, &place);
        std::wprintf(L"picture|-|%ldx%ld+%ld+%ld\n", place.right - place.left,
                     place.bottom - place.top, place.left, place.top);
    } else if (kind == L"Button") {
        const LONG type = style & BS_TYPEMASK;
        const bool checkable = type == BS_AUTORADIOBUTTON || type == BS_RADIOBUTTON ||
                               type == BS_AUTOCHECKBOX || type == BS_CHECKBOX;
        std::wprintf(L"Button|%ls|%ls\n",
                     checkable
                         ? (SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED ? L"1" : L"0")
                         : L"-",
                     text(control).c_str());
    } else {
        std::wprintf(L"%ls|-|%ls\n", name, text(control).c_str());
    }
    return TRUE;
}

// NSIS adds to the caption what the page is, after the installer's name.
struct Search {
    std::wstring caption;
    HWND found = nullptr;
};

BOOL CALLBACK findWizard(HWND window, LPARAM searchAddress) {
    auto& search = *reinterpret_cast<Search*>(searchAddress);
    wchar_t name[64] = L"";
    GetClassNameW(window, name, int(std::size(name)));
    if (IsWindowVisible(window) && std::wstring(name) == L"#32770" &&
        text(window).compare(0, search.caption.size(), search.caption) == 0) {
        search.found = window;
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK findTextBox(HWND control, LPARAM boxAddress) {
    wchar_t name[64] = L"";
    GetClassNameW(control, name, int(std::size(name)));
    if (IsWindowVisible(control) && std::wstring(name) == L"Edit") {
        *reinterpret_cast<HWND*>(boxAddress) = control;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const std::wstring step = argc >= 3 ? argv[2] : L"";
    if (!(argc == 3 && step == L"show") && !(argc == 4 && (step == L"click" || step == L"type"))) {
        std::fputs(
            "usage: installer-page.exe CAPTION show | CAPTION click ID | CAPTION type TEXT\n",
            stderr);
        return 2;
    }
    // Sizes in the screen's own pixels, as the pages are drawn for it.
    SetProcessDPIAware();
    Search search{argv[1]};
    for (int tries = 0; tries < 300 && !search.found; ++tries) {
        EnumWindows(findWizard, LPARAM(&search));
        if (!search.found) {
            Sleep(100);
        }
    }
    HWND window = search.found;
    if (!window) {
        std::fwprintf(stderr, L"there is no window %ls\n", argv[1]);
        return 1;
    }
    if (step == L"click") {
        HWND button = GetDlgItem(window, std::wcstol(argv[3], nullptr, 10));
        if (!button || !IsWindowEnabled(button)) {
            std::fwprintf(stderr, L"%ls has no button %ls to press\n", argv[1], argv[3]);
            return 1;
        }
        // Posted: a page that runs its own message loop answers the click only when it is left.
        PostMessageW(button, BM_CLICK, 0, 0);
        return 0;
    }
    if (step == L"type") {
        HWND box = nullptr;
        EnumChildWindows(window, findTextBox, LPARAM(&box));
        if (!box) {
            std::fwprintf(stderr, L"%ls shows no text box\n", argv[1]);
            return 1;
        }
        DWORD_PTR done = 0;
        SendMessageTimeoutW(box, WM_SETTEXT, 0, LPARAM(argv[3]), SMTO_BLOCK, 5000, &done);
        return 0;
    }
    EnumChildWindows(window, printControl, 0);
    return 0;
}
