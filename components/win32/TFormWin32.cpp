#include <windows.h>

#include <utility>
#include <vector>

#include "GdiObject.h"
#include "NativeContainer.h"
#include "NativeForm.h"
#include "ScreenScale.h"
#include "TForm.h"
#include "Utf16.h"
#include "Win32Color.h"
#include "WindowClass.h"
#include "WindowIcons.h"

namespace {

// The program ends when its last form closes, as it does on Qt.
int openForms = 0;

// The icon resource a program's forms show, under the name VCL programs carry it by.
constexpr wchar_t kIcon[] = L"MAINICON";

// How far one click on a scroll bar's arrow moves the content.
constexpr int kScrollLine = 8;

// The form's font at the screen's scale.
HFONT scaledFont(const TFont& font, const ScreenScale& scale) {
    return CreateFontW(scale.toScreen(font.Height), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                       DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_SWISS, toUtf16(font.Name).c_str());
}

// The form's window, in which the controls' windows stand and scroll over the content.
struct Win32Form : NativeForm {
    explicit Win32Form(const TForm& form)
        : extent(form.ContentExtent()),
          scale(form.PixelsPerInch),
          fontStyle(form.Font),
          font(scaledFont(fontStyle, scale)),
          background(CreateSolidBrush(toColorRef(form.Color))),
          window(CreateWindowExW(0, windowClass(), toUtf16(form.Caption).c_str(),
                                 WS_OVERLAPPEDWINDOW | WS_HSCROLL | WS_VSCROLL | WS_CLIPCHILDREN,
                                 scale.toScreen(form.Left), scale.toScreen(form.Top),
                                 scale.toScreen(form.Width), scale.toScreen(form.Height), nullptr,
                                 nullptr, GetModuleHandleW(nullptr), nullptr)),
          content(window, scale, font.get(), background.get(), toColorRef(form.Font.Color)) {
        SetWindowLongPtrW(window, GWLP_USERDATA, LONG_PTR(this));
        ++openForms;
        fitScrollBars();
        SetScrollPos(window, SB_HORZ, scale.toScreen(form.HorzScrollPosition), TRUE);
        followScrollBars();
    }

    ~Win32Form() override {
        if (window) {
            DestroyWindow(window);
        }
    }

    static const wchar_t* windowClass() {
        static const wchar_t* const name = registerWindowClass(L"TForm", windowProc, kIcon);
        return name;
    }

    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        auto* native = reinterpret_cast<Win32Form*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        return native ? native->handle(message, wParam, lParam)
                      : DefWindowProcW(window, message, wParam, lParam);
    }

    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) {
        const HWND self = window;
        switch (message) {
            // Activated as it is first shown, the window would draw its frame and scroll bars,
            // and then at once again for its first paint; until that paint, activation only
            // changes the state the frame is drawn in.
            case WM_NCACTIVATE:
                if (!framePainted) {
                    return DefWindowProcW(self, message, wParam, -1);
                }
                break;
            case WM_NCPAINT:
                framePainted = true;
                break;
            case WM_ERASEBKGND: {
                RECT client;
                GetClientRect(self, &client);
                FillRect(HDC(wParam), &client, background.get());
                return 1;
            }
            case WM_SIZE:
                fitScrollBars();
                return 0;
            // Moved to a screen of another scale, the window takes the place and size Windows
            // suggests for it there.
            case WM_DPICHANGED:
                moveToScreen(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
                return 0;
            case WM_HSCROLL:
            case WM_VSCROLL:
                scroll(message == WM_HSCROLL ? SB_HORZ : SB_VERT, LOWORD(wParam));
                return 0;
            // The wheel scrolls down as it turns towards the user, and sideways with Shift held or
            // when it is tilted, which scrolls right as it tilts right.
            case WM_MOUSEWHEEL:
            case WM_MOUSEHWHEEL: {
                const bool sideways =
                    message == WM_MOUSEHWHEEL || (GET_KEYSTATE_WPARAM(wParam) & MK_SHIFT);
                const int turn = GET_WHEEL_DELTA_WPARAM(wParam);
                wheel(sideways ? SB_HORZ : SB_VERT, message == WM_MOUSEHWHEEL ? turn : -turn);
                return 0;
            }
            // The dialog manager reports Enter as IDOK from no control; it presses the button
            // that has the focus, as Space does.
            case WM_COMMAND:
                if (HIWORD(wParam) == BN_CLICKED) {
                    content.clicked(lParam                   ? HWND(lParam)
                                    : LOWORD(wParam) == IDOK ? GetFocus()
                                                             : nullptr);
                }
                return 0;
            case WM_CTLCOLOREDIT:
                if (HBRUSH brush = content.textColors(HWND(lParam), HDC(wParam))) {
                    return LRESULT(brush);
                }
                break;
            // A multi-line text box hands Tab to its parent, as it would in a dialog.
            case WM_NEXTDLGCTL:
                SetFocus(LOWORD(lParam) ? HWND(wParam)
                                        : GetNextDlgTabItem(self, GetFocus(), wParam != 0));
                return 0;
            // The focus goes back to the control that had it when the window is activated again.
            case WM_ACTIVATE:
                if (LOWORD(wParam) == WA_INACTIVE && IsChild(self, GetFocus())) {
                    focus = GetFocus();
                }
                break;
            case WM_SETFOCUS:
                if (focus) {
                    SetFocus(focus);
                    return 0;
                }
                break;
            case WM_DESTROY:
                if (--openForms == 0) {
                    PostQuitMessage(0);
                }
                return 0;
            case WM_NCDESTROY:
                SetWindowLongPtrW(self, GWLP_USERDATA, 0);
                window = nullptr;
                break;
        }
        return DefWindowProcW(self, message, wParam, lParam);
    }

    // The form, its font, its pictures and its icons are scaled anew, as they were for the first
    // screen, and the content stays scrolled to the same place in it, as far as it reaches beyond
    // the window.
    void moveToScreen(int screenPixelsPerInch, const RECT& suggested) {
        const int before = scale.screenPixelsPerInch();
        const POINT position{GetScrollPos(window, SB_HORZ), GetScrollPos(window, SB_VERT)};
        scale.moveToScreen(screenPixelsPerInch);
        // The controls let go of the font they had before it is deleted, with this.
        const GdiObject<HFONT> previous =
            std::exchange(font, GdiObject<HFONT>(scaledFont(fontStyle, scale)));
        content.rescale(font.get());
        icons.show(window, kIcon, screenPixelsPerInch);
        SetWindowPos(window, nullptr, suggested.left, suggested.top,
                     suggested.right - suggested.left, suggested.bottom - suggested.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        fitScrollBars();
        SetScrollPos(window, SB_HORZ, MulDiv(position.x, screenPixelsPerInch, before), TRUE);
        SetScrollPos(window, SB_VERT, MulDiv(position.y, screenPixelsPerInch, before), TRUE);
        followScrollBars();
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    }

    // Each bar ranges over the content and shows only while the content does not fit; showing or
    // hiding one resizes the client area, which comes back here through WM_SIZE.
    void fitScrollBars() {
        for (const auto& [bar, size] :
             {std::pair{SB_HORZ, extent.Width}, {SB_VERT, extent.Height}}) {
            RECT client;
            GetClientRect(window, &client);
            SCROLLINFO info{};
            info.cbSize = sizeof info;
            info.fMask = SIF_RANGE | SIF_PAGE;
            info.nMax = scale.toScreen(size) - 1;
            info.nPage = UINT(bar == SB_HORZ ? client.right : client.bottom);
            // Windows redraws a bar at every setting, even of what it has, and under Wine drawing
            // it costs the first frame more than anything else in the window.
            SCROLLINFO has{};
            has.cbSize = sizeof has;
            has.fMask = SIF_RANGE | SIF_PAGE;
            if (!GetScrollInfo(window, bar, &has) || has.nMin != info.nMin ||
                has.nMax != info.nMax || has.nPage != info.nPage) {
                SetScrollInfo(window, bar, &info, TRUE);
            }
        }
        followScrollBars();
    }

    void scroll(int bar, WORD request) {
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        info.fMask = SIF_ALL;
        GetScrollInfo(window, bar, &info);
        int position = info.nPos;
        switch (request) {
            case SB_LINELEFT:
                position -= scale.toScreen(kScrollLine);
                break;
            case SB_LINERIGHT:
                position += scale.toScreen(kScrollLine);
                break;
            case SB_PAGELEFT:
                position -= int(info.nPage);
                break;
            case SB_PAGERIGHT:
                position += int(info.nPage);
                break;
            case SB_THUMBTRACK:
            case SB_THUMBPOSITION:
                position = info.nTrackPos;
                break;
            case SB_LEFT:
                position = info.nMin;
                break;
            case SB_RIGHT:
                position = info.nMax;
                break;
        }
        scrollTo(bar, position);
    }

    // Each notch of the wheel scrolls as many lines as Windows is set to, or a page when it is
    // set to pages, as far as the scroll bar goes.
    void wheel(int bar, int turn) {
        UINT lines = 3;
        SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        info.fMask = SIF_PAGE | SIF_POS;
        GetScrollInfo(window, bar, &info);
        const int notch =
            lines == WHEEL_PAGESCROLL ? int(info.nPage) : int(lines) * scale.toScreen(kScrollLine);
        scrollTo(bar, info.nPos + MulDiv(turn, notch, WHEEL_DELTA));
    }

    void scrollTo(int bar, int position) {
        SetScrollPos(window, bar, position, TRUE);
        followScrollBars();
    }

    // The scroll bars clamp their positions to the content; the controls follow them.
    void followScrollBars() {
        content.scrollTo({GetScrollPos(window, SB_HORZ), GetScrollPos(window, SB_VERT)});
    }

    TSize extent;
    ScreenScale scale;
    const TFont& fontStyle;
    GdiObject<HFONT> font;
    GdiObject<HBRUSH> background;
    HWND window;
    WindowIcons icons;
    NativeContainer content;
    HWND focus = nullptr;
    bool framePainted = false;

    NativeContainer& container() override { return content; }

    // The dialog manager moves the keyboard through the controls in their windows' order.
    void chainTab(const TWinControl& before, const TWinControl& after) override {
        SetWindowPos(content.windowOf(after), content.windowOf(before), 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }

    // Activating the window hands the keyboard on to the first control.
    void show(const TWinControl* first) override {
        focus = first ? content.windowOf(*first) : nullptr;
        ShowWindow(window, SW_SHOWNORMAL);
    }
};

}  // namespace

std::unique_ptr<NativeForm> makeNativeForm(const TForm& form) {
    return std::make_unique<Win32Form>(form);
}
