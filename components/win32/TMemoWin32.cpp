#include <windows.h>
// The common controls' and Active Accessibility's declarations build on the ones above.
#include <commctrl.h>
#include <oleacc.h>

#include "LongParagraphs.h"
#include "NativeContainer.h"
#include "TMemo.h"
#include "Utf16.h"
#include "Win32Color.h"

namespace {

bool shiftAlone() {
    return (GetKeyState(VK_SHIFT) & 0x8000) && !(GetKeyState(VK_CONTROL) & 0x8000);
}

// The dialog manager hands Escape on to a multi-line text box, which answers it by closing the
// window it is in, notes and all. A form has nothing to cancel, so in a text box Escape does
// nothing, as on Qt. A paste, by Ctrl+V or by Shift+Insert, goes in by pieces.
LRESULT CALLBACK noteKeeping(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                             DWORD_PTR) {
    if (message == WM_KEYDOWN && wParam == VK_ESCAPE) {
        return 0;
    }
    if ((message == WM_PASTE || (message == WM_KEYDOWN && wParam == VK_INSERT && shiftAlone())) &&
        pasteInPieces(window)) {
        return 0;
    }
    if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(window, noteKeeping, 0);
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

}  // namespace

void TMemo::CreateNative(NativeContainer& parent, std::int32_t offsetX, std::int32_t offsetY) {
    // Without ES_AUTOHSCROLL the lines wrap at the box's width.
    HWND memo = parent.place(L"EDIT", toUtf16(Text("\r\n")),
                             WS_TABSTOP | WS_BORDER | ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL,
                             ROLE_SYSTEM_TEXT, *this, offsetX, offsetY);
    // A text box takes at first no more than 30,000 characters and refuses the rest without a
    // sign; the notes are the user's, so it takes as many as it can hold.
    SendMessageW(memo, EM_SETLIMITTEXT, 0, 0);
    breakLinesLocallyUnderWine(memo);
    SetWindowSubclass(memo, noteKeeping, 0, 0);
    parent.setTextBackground(memo, toColorRef(Color));
}
