#include <windows.h>
// The common controls' declarations build on the ones above.
#include <commctrl.h>

#include "TApplication.h"

// Windows keeps no application object; each window class is registered by the code that uses it.
struct TApplication::Native {};

TApplication::TApplication(int&, char**) {
    // The program's manifest asks for the themed button and text boxes of the common controls,
    // which come from their library once it is loaded.
    const INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    // A screen reader in another process reaches the controls' accessible objects through COM.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
}

TApplication::~TApplication() {
    CoUninitialize();
}

int TApplication::Run() {
    forms_.front()->Show();
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        // The dialog manager gives each form Tab and Shift+Tab through its controls.
        const HWND form = GetAncestor(message.hwnd, GA_ROOT);
        if (!form || !IsDialogMessageW(form, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return int(message.wParam);
}
