/*
 * Creates a push button's window and routes its clicks to Click().
 */
#include <windows.h>

#include "NativeContainer.h"
#include "TButton.h"
#include "Utf16.h"

void TButton::CreateNative(NativeContainer& parent, std::int32_t offsetX, std::int32_t offsetY) {
    HWND button = parent.place(L"BUTTON", toUtf16(Caption), WS_TABSTOP | BS_PUSHBUTTON, *this,
                               offsetX, offsetY);
    // The container keeps `this`, so the control must outlive it.
    parent.onClick(button, [this] { Click(); });
}
