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
    const ScreenScale& scale;  // the form's
};

void paint(HWND window, ImageView& view) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    const TBitmap& bitmap = view.view.bitmap();
    const ScreenScale& scale = view.scale;
    const RECT picture{0, 0, scale.covering(bitmap.Width()), scale.covering(bitmap.Height())};
    RECT area;
    if (IntersectRect(&area, &paint.rcPaint, &picture)) {
        // Each screen pixel of the painted part takes the colour of the picture's pixel it lies
        // on. A device-independent bitmap starts each row on a 4-byte boundary.
        const int width = area.right - area.left;
        const int height = area.bottom - area.top;
        const std::size_t stride = bmpRowStride(width);
        // Where each painted column starts in a row of the picture.
        std::vector<std::size_t> columns;
        for (int x = area.left; x < area.right; ++x) {
            columns.push_back(std::size_t(scale.toForm(x)) * TBitmap::kBytesPerPixel);
        }
        std::vector<std::uint8_t> rows(stride * std::size_t(height));
        for (int y = 0; y < height; ++y) {
            const auto out = rows.begin() + std::ptrdiff_t(stride) * y;
            const int source = scale.toForm(area.top + y);
            // A picture row that shows on several screen rows is worked out once.
            if (y > 0 && source == scale.toForm(area.top + y - 1)) {
                std::copy_n(out - std::ptrdiff_t(stride), stride, out);
                continue;
            }
            const auto row = bitmap.Row(source);
            if (scale.oneToOne()) {
                std::copy_n(row.begin() + std::ptrdiff_t(columns.front()),
                            columns.size() * TBitmap::kBytesPerPixel, out);
                continue;
            }
            auto pixel = out;
            for (const std::size_t column : columns) {
                pixel = std::copy_n(row.begin() + std::ptrdiff_t(column), TBitmap::kBytesPerPixel,
                                    pixel);
            }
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
                               parent.background(),
                               parent.scale()};
    SetWindowLongPtrW(window, GWLP_USERDATA, LONG_PTR(view));
}
