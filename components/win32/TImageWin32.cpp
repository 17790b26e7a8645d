#include <windows.h>
// Active Accessibility's declarations build on the ones above.
#include <oleacc.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "NativeContainer.h"
#include "PictureView.h"
#include "ScaledPicture.h"
#include "TImage.h"
#include "WindowClass.h"

namespace {

struct ImageView {
    PictureView view;
    HBRUSH background;
    const ScreenScale& scale;  // the form's
};

// How many screen rows of a scaled picture are copied to the screen at once.
constexpr int kBandRows = 32;

void paint(HWND window, ImageView& view) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    const TBitmap& bitmap = view.view.bitmap();
    const ScreenScale& scale = view.scale;
    const RECT picture{0, 0, scale.covering(bitmap.Width()), scale.covering(bitmap.Height())};
    RECT area;
    if (IntersectRect(&area, &paint.rcPaint, &picture)) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        if (scale.oneToOne()) {
            // The bitmap's rows are laid out as a 32-bit device-independent bitmap's, so they are
            // copied as they are; the paint's update region cuts the copy down to the area.
            info.bmiHeader.biWidth = bitmap.Width();
            info.bmiHeader.biHeight = -bitmap.Height();  // rows top-down
            SetDIBitsToDevice(dc, 0, 0, DWORD(bitmap.Width()), DWORD(bitmap.Height()), 0, 0, 0,
                              UINT(bitmap.Height()), bitmap.Row(0).data(), &info, DIB_RGB_COLORS);
        } else {
            // Scaled a band of rows at a time, the copy stays small: the whole area at once would
            // be the largest thing the program holds at its first paint. The bands share one
            // buffer: under Wine, a buffer of each band's own made a press at 144 dots per inch
            // 5 ms slower.
            const ScaledPicture scaled(bitmap, scale, area.left, area.right);
            info.bmiHeader.biWidth = scaled.width();
            std::vector<std::uint32_t> pixels;
            for (int top = area.top; top < area.bottom; top += kBandRows) {
                const int bottom = std::min<int>(top + kBandRows, area.bottom);
                const int height = bottom - top;
                info.bmiHeader.biHeight = -height;
                scaled.rows(pixels, top, bottom);
                SetDIBitsToDevice(dc, area.left, top, DWORD(scaled.width()), DWORD(height), 0, 0, 0,
                                  UINT(height), pixels.data(), &info, DIB_RGB_COLORS);
            }
        }
    }
    // The form shows through where the picture does not reach.
    ExcludeClipRect(dc, 0, 0, picture.right, picture.bottom);
    RECT client;
    GetClientRect(window, &client);
    FillRect(dc, &client, view.background);
    EndPaint(window, &paint);
    view.view.painted();
}

// The window owns its view and deletes it when it goes.
LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* view = reinterpret_cast<ImageView*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (view && message == WM_PAINT) {
        paint(window, *view);
        return 0;
    }
    if (view && message == WM_NCDESTROY) {
        delete view;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

const wchar_t* windowClass() {
    static const wchar_t* const name = registerWindowClass(L"TImage", windowProc);
    return name;
}

}  // namespace

void TImage::CreateNative(NativeContainer& parent, std::int32_t offsetX, std::int32_t offsetY) {
    // A picture and a chart alike are graphics to a screen reader.
    HWND window = parent.place(windowClass(), L"", 0, ROLE_SYSTEM_GRAPHIC, *this, offsetX, offsetY);
    // The repaint waits for the message loop, so a burst of changes is shown once.
    auto* view = new ImageView{{Picture, [window] { InvalidateRect(window, nullptr, FALSE); }},
                               parent.background(),
                               parent.scale()};
    SetWindowLongPtrW(window, GWLP_USERDATA, LONG_PTR(view));
}
