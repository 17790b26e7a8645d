/*
 * Makes the button's native child window and has the container route its clicks to Click.
 */
#include <windows.h>
// Active Accessibility's declarations build on the ones above.
#include <oleacc.h>

#include "NativeContainer.h"
#include "TButton.h"
#include "Utf16.h"

void TButton::CreateNative(NativeContainer& parent, std::int32_t offsetX, std::int32_t offsetY) {
    HWND button = parent.place(L"BUTTON", toUtf16(Caption), WS_TABSTOP | BS_PUSHBUTTON,
                               ROLE_SYSTEM_PUSHBUTTON, *this, offsetX, offsetY);
    // The handler holds a bare this, so the button must outlive any click the container passes on.
    parent.onClick(button, [this] { Click(); });
}
