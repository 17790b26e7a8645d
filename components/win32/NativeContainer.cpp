#include "NativeContainer.h"

#include <commctrl.h>

#include "AccessibleTexts.h"
#include "TControl.h"
#include "Utf16.h"

namespace {

struct Spoken {
    const TControl& control;
    long role;
};

// Every control's window tells a screen reader the texts its control stores and its role. The
// window owns what it tells and deletes it when it goes.
LRESULT CALLBACK answerScreenReaders(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                     UINT_PTR, DWORD_PTR data) {
    const auto* spoken = reinterpret_cast<const Spoken*>(data);
    if (message == WM_GETOBJECT) {
        if (const LRESULT object =
                accessibleObjectFor(window, wParam, lParam, toUtf16(spoken->control.AccessibleName),
                                    toUtf16(spoken->control.AccessibleDescription), spoken->role)) {
            return object;
        }
    }
    if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(window, answerScreenReaders, 0);
        delete spoken;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

}  // namespace

HWND NativeContainer::place(const wchar_t* windowClass, const std::wstring& text, DWORD style,
                            long role, const TControl& control, std::int32_t offsetX,
                            std::int32_t offsetY) {
    const POINT place{control.Left + offsetX, control.Top + offsetY};
    const POINT at = shownAt(place);
    HWND child =
        CreateWindowExW(0, windowClass, text.c_str(), WS_CHILD | WS_VISIBLE | style, at.x, at.y,
                        scale_.toScreen(control.Width), scale_.toScreen(control.Height), window_,
                        nullptr, GetModuleHandleW(nullptr), nullptr);
    SendMessageW(child, WM_SETFONT, WPARAM(font_), FALSE);
    SetWindowSubclass(child, answerScreenReaders, 0, DWORD_PTR(new Spoken{control, role}));
    children_.push_back({&control, child, place, at});
    return child;
}

POINT NativeContainer::shownAt(POINT place) const {
    return {scale_.toScreen(place.x) - scroll_.x, scale_.toScreen(place.y) - scroll_.y};
}

void NativeContainer::scrollTo(POINT position) {
    scroll_ = position;
    // Each child repaints itself in full where it lands. Moved with its pixels, a child carries
    // along whatever its old place showed, which is stale where a resize or an earlier move left
    // it waiting to be painted; the parts of it that are then painted are only the ones it had
    // waiting, so the stale pieces stay. A child already in its place is left alone: the window
    // asks for this at every resize, and under Wine each move costs about half a millisecond.
    for (Child& child : children_) {
        const POINT at = shownAt(child.place);
        if (at.x != child.at.x || at.y != child.at.y) {
            SetWindowPos(child.window, nullptr, at.x, at.y, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
            child.at = at;
        }
    }
}

void NativeContainer::rescale(HFONT font) {
    font_ = font;
    for (const Child& child : children_) {
        SetWindowPos(child.window, nullptr, 0, 0, scale_.toScreen(child.control->Width),
                     scale_.toScreen(child.control->Height),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        SendMessageW(child.window, WM_SETFONT, WPARAM(font), TRUE);
    }
}

void NativeContainer::onClick(HWND button, std::function<void()> handler) {
    clicks_[button] = std::move(handler);
}

void NativeContainer::setTextBackground(HWND edit, COLORREF color) {
    textBackgrounds_[edit] = {color, GdiObject<HBRUSH>(CreateSolidBrush(color))};
}

void NativeContainer::clicked(HWND button) const {
    if (const auto found = clicks_.find(button); found != clicks_.end()) {
        found->second();
    }
}

HBRUSH NativeContainer::textColors(HWND edit, HDC dc) const {
    const auto found = textBackgrounds_.find(edit);
    if (found == textBackgrounds_.end()) {
        return nullptr;
    }
    SetTextColor(dc, textColor_);
    SetBkColor(dc, found->second.color);
    return found->second.brush.get();
}

HWND NativeContainer::windowOf(const TControl& control) const {
    for (const Child& child : children_) {
        if (child.control == &control) {
            return child.window;
        }
    }
    return nullptr;
}
