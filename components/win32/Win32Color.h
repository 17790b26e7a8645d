#pragma once

// Stored colours as Windows shows them. A plain TColor already has the COLORREF layout, and a
// system colour's low byte is the index GetSysColor takes.

#include <windows.h>

#include "SystemColor.h"

inline COLORREF toColorRef(TColor color) {
    return isSystemColor(color) ? GetSysColor(int(color & 0xFF)) : COLORREF(color);
}
