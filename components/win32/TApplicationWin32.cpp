#include <windows.h>

#include "TApplication.h"

// Windows keeps no application object; each window class is registered by the code that uses it.
struct TApplication::Native {};

TApplication::TApplication(int&, char**) {
    // Otherwise Windows stretches the program's windows on a screen of more than 96 dots per inch,
    // blurring the pictures; the program scales its layout itself.
    SetProcessDPIAware();
}

TApplication::~TApplication() = default;

int TApplication::Run() {
    forms_.front()->Show();
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        // The dialog manager takes Escape for Cancel, and a multi-line text box answers that by
        // closing the window it is in, notes and all. A form has nothing to cancel, so Escape does
        // nothing, as on Qt.
        if (message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE) {
            continue;
        }
        // The dialog manager gives each form Tab and Shift+Tab through its controls.
        const HWND form = GetAncestor(message.hwnd, GA_ROOT);
        if (!form || !IsDialogMessageW(form, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return int(message.wParam);
}
