#include <windows.h>
// The common controls' declarations build on the ones above.
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "PressChange.h"
#include "StoredForm.h"
#include "Utf16.h"
#include "Win32Color.h"

// The program's window built straight on Win32: a window with its scroll bars, and in it, at the
// form's places scaled to the screen and in its font and colours, the same themed button and
// multi-line text boxes and windows that copy their pictures, each picture held once, as the
// program holds it. Start changes one column of each plot and repaints it, as the program's form
// with a plain repaint does. Nothing is read or built through the program's component layer, so
// the program's start-up, press and memory beyond this window's are that layer's.

namespace {

StoredForm form;
int screenPixelsPerInch = 96;
HBRUSH background = nullptr;
std::vector<std::pair<HWND, TBitmap*>> plots;
std::map<HWND, std::pair<COLORREF, HBRUSH>> textBackgrounds;
HWND firstFocus = nullptr;
bool framePainted = false;

int scaled(int pixels) {
    return MulDiv(pixels, screenPixelsPerInch, form.pixelsPerInch);
}

// How many of the picture's rows are scaled to the screen at once.
constexpr int kBandRows = 32;

// Each picture pixel becomes a block of whole screen pixels, the picture cut off at the window's
// edges and the form shown where it does not reach. Scaled whole, a plot would take a copy of
// itself at the screen's size for each paint under Wine, more memory and time than the program
// takes, so it is scaled a band of rows at a time, each band a picture of its own.
void paintPicture(HWND window, TBitmap& bitmap) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = bitmap.Width();
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    SetStretchBltMode(dc, COLORONCOLOR);
    const int width = scaled(bitmap.Width());
    for (int top = 0; top < bitmap.Height(); top += kBandRows) {
        const int rows = std::min(kBandRows, bitmap.Height() - top);
        const int screenTop = scaled(top), screenBottom = scaled(top + rows);
        if (screenBottom <= paint.rcPaint.top || screenTop >= paint.rcPaint.bottom) {
            continue;
        }
        info.bmiHeader.biHeight = -rows;  // rows top-down
        StretchDIBits(dc, 0, screenTop, width, screenBottom - screenTop, 0, 0, bitmap.Width(), rows,
                      bitmap.Row(top).data(), &info, DIB_RGB_COLORS, SRCCOPY);
    }
    ExcludeClipRect(dc, 0, 0, width, scaled(bitmap.Height()));
    RECT client;
    GetClientRect(window, &client);
    FillRect(dc, &client, background);
    EndPaint(window, &paint);
    bitmap.SetModified(false);
}

LRESULT CALLBACK pictureProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        paintPicture(window, *reinterpret_cast<TBitmap*>(GetWindowLongPtrW(window, GWLP_USERDATA)));
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT CALLBACK formProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        // As in the program, the frame and scroll bars are drawn once, at the first paint, and
        // not also as the window is activated just before it.
        case WM_NCACTIVATE:
            if (!framePainted) {
                return DefWindowProcW(window, message, wParam, -1);
            }
            break;
        case WM_NCPAINT:
            framePainted = true;
            break;
        case WM_ERASEBKGND: {
            RECT client;
            GetClientRect(window, &client);
            FillRect(HDC(wParam), &client, background);
            return 1;
        }
        case WM_SETFOCUS:
            SetFocus(firstFocus);
            return 0;
        case WM_COMMAND:
            if (HIWORD(wParam) == BN_CLICKED) {
                for (const auto& [plot, bitmap] : plots) {
                    changeColumn(*bitmap);
                    InvalidateRect(plot, nullptr, FALSE);
                }
            }
            return 0;
        case WM_CTLCOLOREDIT:
            if (const auto found = textBackgrounds.find(HWND(lParam));
                found != textBackgrounds.end()) {
                SetTextColor(HDC(wParam), toColorRef(form.fontColor));
                SetBkColor(HDC(wParam), found->second.first);
                return LRESULT(found->second.second);
            }
            break;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

HWND makeWindow(const wchar_t* windowClass, const std::wstring& text, DWORD style, int x, int y,
                int width, int height, HWND parent) {
    return CreateWindowExW(0, windowClass, text.c_str(), style, x, y, width, height, parent,
                           nullptr, GetModuleHandleW(nullptr), nullptr);
}

void registerClass(const wchar_t* name, WNDPROC procedure) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = name;
    RegisterClassExW(&windowClass);
}

// Each bar ranges over the content and shows only while the content does not fit; showing one
// narrows the other's page, so they are fitted twice.
void fitScrollBars(HWND window) {
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& [bar, size] :
             {std::pair{SB_HORZ, form.contentWidth}, std::pair{SB_VERT, form.contentHeight}}) {
            RECT client;
            GetClientRect(window, &client);
            SCROLLINFO info{};
            info.cbSize = sizeof info;
            info.fMask = SIF_RANGE | SIF_PAGE;
            info.nMax = scaled(size) - 1;
            info.nPage = UINT(bar == SB_HORZ ? client.right : client.bottom);
            SetScrollInfo(window, bar, &info, FALSE);
        }
    }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR, int) {
    const INITCOMMONCONTROLSEX common{sizeof common, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&common);
    try {
        form = readStoredForm();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "same-controls-window: %s\n", error.what());
        return 1;
    }
    HDC screen = GetDC(nullptr);
    screenPixelsPerInch = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    background = CreateSolidBrush(toColorRef(form.color));
    const HFONT font =
        CreateFontW(scaled(form.fontHeight), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                    DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                    DEFAULT_PITCH | FF_SWISS, toUtf16(form.fontName).c_str());
    registerClass(L"Form", formProc);
    registerClass(L"Picture", pictureProc);

    const HWND window = makeWindow(L"Form", toUtf16(form.caption),
                                   WS_OVERLAPPEDWINDOW | WS_HSCROLL | WS_VSCROLL | WS_CLIPCHILDREN,
                                   scaled(form.left), scaled(form.top), scaled(form.width),
                                   scaled(form.height), nullptr);
    fitScrollBars(window);
    SetScrollPos(window, SB_HORZ, scaled(form.scrollX), FALSE);
    const POINT scroll{GetScrollPos(window, SB_HORZ), GetScrollPos(window, SB_VERT)};

    for (StoredControl& control : form.controls) {
        const int x = scaled(control.left) - scroll.x, y = scaled(control.top) - scroll.y;
        const int width = scaled(control.width), height = scaled(control.height);
        const std::wstring caption = toUtf16(control.caption);
        HWND child = nullptr;
        if (control.className == "TButton") {
            child =
                makeWindow(L"BUTTON", caption, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                           x, y, width, height, window);
        } else if (control.className == "TMemo") {
            child = makeWindow(L"EDIT", L"",
                               WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_MULTILINE |
                                   ES_WANTRETURN | ES_AUTOVSCROLL,
                               x, y, width, height, window);
            const COLORREF colour = toColorRef(control.color);
            textBackgrounds[child] = {colour, CreateSolidBrush(colour)};
        } else if (control.className == "TImage") {
            child = makeWindow(L"Picture", L"", WS_CHILD | WS_VISIBLE, x, y, width, height, window);
            SetWindowLongPtrW(child, GWLP_USERDATA, LONG_PTR(control.picture.get()));
            // As in the program's form, Image1 shows the photograph and the others its plots.
            if (control.name != "Image1") {
                plots.emplace_back(child, control.picture.get());
            }
        } else {
            std::fprintf(stderr, "same-controls-window: no control for a %s\n",
                         control.className.c_str());
            return 1;
        }
        SendMessageW(child, WM_SETFONT, WPARAM(font), FALSE);
        if (!firstFocus && control.className != "TImage") {
            firstFocus = child;
        }
    }
    ShowWindow(window, SW_SHOWNORMAL);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (!IsDialogMessageW(window, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return int(message.wParam);
}
