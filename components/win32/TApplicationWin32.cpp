#include <windows.h>
// The common controls' declarations build on the ones above.
#include <commctrl.h>

#include <cstdio>
#include <memory>
#include <string>

#include "TApplication.h"
#include "Utf16.h"

// Windows keeps no application object; each window class is registered by the code that uses it.
// What the program starts is the common controls; COM is set up at a screen reader's first
// request (AccessibleTexts.cpp).
struct TApplication::Native {
    Native() {
        // The program's manifest asks for the themed button and text boxes of the common
        // controls, which come from their library once it is loaded.
        const INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
        InitCommonControlsEx(&controls);
    }
};

TApplication::TApplication(int&, char**) : native_(std::make_unique<Native>()) {}

TApplication::~TApplication() = default;

int TApplication::Run() {
    forms_.front()->Show();
    MSG message;
    BOOL got;
    while ((got = GetMessageW(&message, nullptr, 0, 0)) > 0) {
        // The dialog manager gives each form Tab and Shift+Tab through its controls.
        const HWND form = GetAncestor(message.hwnd, GA_ROOT);
        if (!form || !IsDialogMessageW(form, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    // Only WM_QUIT, which ends the loop with 0, carries the program's exit status; a failed
    // GetMessageW fills in no message and ends it as a failure.
    return got == 0 ? int(message.wParam) : 1;
}

void TApplication::ShowError(const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
    // Titled, as Windows titles a program's windows by default, with the program's name.
    std::wstring path(MAX_PATH, L'\0');
    path.resize(GetModuleFileNameW(nullptr, path.data(), MAX_PATH));
    std::wstring name = path.substr(path.find_last_of(L"\\/") + 1);
    name = name.substr(0, name.rfind(L'.'));
    MessageBoxW(nullptr, toUtf16(message).c_str(), name.c_str(), MB_OK | MB_ICONERROR);
}
