#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "BmpReader.h"
#include "NativeContainer.h"
#include "PictureView.h"
#include "TImage.h"
#include "WindowClass.h"

namespace {

struct ImageView {
    PictureView view;
    HBRUSH background;
};

void paint(HWND window, ImageView& view) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    const TBitmap& bitmap = view.view.bitmap();
    const RECT picture{0, 0, bitmap.Width(), bitmap.Height()};
    RECT area;
    if (IntersectRect(&area, &paint.rcPaint, &picture)) {
        // A device-independent bitmap starts each row on a 4-byte boundary; the picture's rows are
        // packed, so the painted part of each is copied into place.
        const int width = area.right - area.left;
        const int height = area.bottom - area.top;
        const std::size_t rowBytes = std::size_t(width) * TBitmap::kBytesPerPixel;
        const std::size_t stride = bmpRowStride(width);
        std::vector<std::uint8_t> rows(stride * std::size_t(height));
        for (int y = 0; y < height; ++y) {
            const auto row =
                bitmap.Row(area.top + y)
                    .subspan(std::size_t(area.left) * TBitmap::kBytesPerPixel, rowBytes);
            std::ranges::copy(row, rows.begin() + std::ptrdiff_t(stride) * y);
        }
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;  // rows top-down
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 24;
        info.bmiHeader.biCompression = BI_RGB;
        SetDIBitsToDevice(dc, area.left, area.top, DWORD(width), DWORD(height), 0, 0, 0,
                          UINT(height), rows.data(), &info, DIB_RGB_COLORS);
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
    HWND window = parent.place(windowClass(), L"", 0, *this, offsetX, offsetY);
    // The repaint waits for the message loop, so a burst of changes is shown once.
    auto* view = new ImageView{{Picture, [window] { InvalidateRect(window, nullptr, FALSE); }},
                               parent.background()};
    SetWindowLongPtrW(window, GWLP_USERDATA, LONG_PTR(view));
}
