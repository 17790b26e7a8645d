#include <windows.h>

#include "NativeContainer.h"
#include "TMemo.h"
#include "Utf16.h"
#include "Win32Color.h"

void TMemo::CreateNative(NativeContainer& parent, std::int32_t offsetX, std::int32_t offsetY) {
    // Without ES_AUTOHSCROLL the lines wrap at the box's width.
    HWND memo = parent.place(L"EDIT", toUtf16(Text("\r\n")),
                             WS_TABSTOP | WS_BORDER | ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL,
                             *this, offsetX, offsetY);
    // A text box takes at first no more than 30,000 characters and refuses the rest without a
    // sign; the notes are the user's, so it takes as many as it can hold.
    SendMessageW(memo, EM_SETLIMITTEXT, 0, 0);
    parent.setTextBackground(memo, toColorRef(Color));
}
