#pragma once

// The Win32 side of a form's content: the form's window, whose child windows the controls are, and
// what that window does with its children's notifications, a button's click and a text box's
// colours. The content scrolls under the window, so each child keeps its place in the content and
// stands that far from where the content is scrolled to.

#include <windows.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "GdiObject.h"
#include "ScreenScale.h"

class TControl;

class NativeContainer {
public:
    struct Child {
        const TControl* control;
        HWND window;
        POINT place;  // in the content, in the form's pixels
        POINT at;     // where the window stands in the form's window, in screen pixels
    };

    // The scale is the form's, which changes as the window moves to a screen of another scale.
    NativeContainer(HWND window, const ScreenScale& scale, HFONT font, HBRUSH background,
                    COLORREF textColor)
        : window_(window),
          scale_(scale),
          font_(font),
          background_(background),
          textColor_(textColor) {}

    const ScreenScale& scale() const { return scale_; }

    // The form's background, for what a control leaves unpainted.
    HBRUSH background() const { return background_; }

    // Makes a child window of `windowClass` for `control` at Left + offsetX, Top + offsetY in the
    // content, scaled to the screen, in the form's font, which a screen reader hears as the
    // Active Accessibility role `role`.
    HWND place(const wchar_t* windowClass, const std::wstring& text, DWORD style, long role,
               const TControl& control, std::int32_t offsetX, std::int32_t offsetY);
    void scrollTo(POINT position);
    // Gives every child its size at the scale the form has changed to, and `font`, the form's at
    // that scale; scrollTo then puts them in their places.
    void rescale(HFONT font);

    void onClick(HWND button, std::function<void()> handler);
    void setTextBackground(HWND edit, COLORREF color);

    // What the form's window passes on from its children. textColors gives no brush for a window
    // whose colours are not set here.
    void clicked(HWND button) const;
    HBRUSH textColors(HWND edit, HDC dc) const;

    HWND windowOf(const TControl& control) const;

private:
    struct TextBackground {
        COLORREF color;
        GdiObject<HBRUSH> brush;
    };

    // Where a child at `place` in the content stands in the window as it is scrolled now.
    POINT shownAt(POINT place) const;

    HWND window_;
    const ScreenScale& scale_;
    HFONT font_;
    HBRUSH background_;
    COLORREF textColor_;
    POINT scroll_{};
    std::vector<Child> children_;
    std::map<HWND, std::function<void()>> clicks_;
    std::map<HWND, TextBackground> textBackgrounds_;
};
