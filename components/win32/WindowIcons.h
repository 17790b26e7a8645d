#pragma once

// The icons a window shows in its caption and on the taskbar. A window moved to a screen of
// another scale shows them at that screen's sizes, each loaded from the icon resource's own image
// of that size, not scaled from another. Windows at that scale draws the small icon 16 pixels at
// 96 dots per inch and the big one 32, scaled by the screen's dots per inch; the sizes are worked
// out here, as Windows before 10 cannot be asked for another screen's.

#include <windows.h>

#include <memory>
#include <type_traits>
#include <utility>

class WindowIcons {
public:
    // Shows the icon resource `name` in `window` at the sizes for a screen of `pixelsPerInch`.
    void show(HWND window, const wchar_t* name, int pixelsPerInch) {
        // The icons shown before are destroyed once the window has let go of them, with these.
        const Icon smallBefore = std::exchange(small_, load(name, 16, pixelsPerInch));
        const Icon bigBefore = std::exchange(big_, load(name, 32, pixelsPerInch));
        SendMessageW(window, WM_SETICON, ICON_SMALL, LPARAM(small_.get()));
        SendMessageW(window, WM_SETICON, ICON_BIG, LPARAM(big_.get()));
    }

private:
    struct DestroyIconHandle {
        void operator()(HICON icon) const { DestroyIcon(icon); }
    };
    using Icon = std::unique_ptr<std::remove_pointer_t<HICON>, DestroyIconHandle>;

    // An icon loaded without LR_SHARED belongs to whoever loaded it.
    static Icon load(const wchar_t* name, int pixelsAt96, int pixelsPerInch) {
        const int size = MulDiv(pixelsAt96, pixelsPerInch, 96);
        return Icon(HICON(
            LoadImageW(GetModuleHandleW(nullptr), name, IMAGE_ICON, size, size, LR_DEFAULTCOLOR)));
    }

    Icon small_;
    Icon big_;
};
