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

// The part of a picture a window shows, scaled to the screen as rows of a device-independent
// bitmap, which start each on a 4-byte boundary.
struct ShownPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rows;
};

// Each screen pixel takes the colour of the picture's pixel it lies on.
ShownPicture scaled(const TBitmap& bitmap, const ScreenScale& scale, int width, int height) {
    const std::size_t stride = bmpRowStride(width);
    ShownPicture shown{width, height, std::vector<std::uint8_t>(stride * std::size_t(height))};
    // Where each shown column starts in a row of the picture.
    std::vector<std::size_t> columns;
    for (int x = 0; x < width; ++x) {
        columns.push_back(std::size_t(scale.toForm(x)) * TBitmap::kBytesPerPixel);
    }
    for (int y = 0; y < height; ++y) {
        const auto out = shown.rows.begin() + std::ptrdiff_t(stride) * y;
        const int source = scale.toForm(y);
        // A picture row that shows on several screen rows is worked out once.
        if (y > 0 && source == scale.toForm(y - 1)) {
            std::copy_n(out - std::ptrdiff_t(stride), stride, out);
            continue;
        }
        const auto row = bitmap.Row(source);
        if (scale.oneToOne()) {
            std::copy_n(row.begin(), columns.size() * TBitmap::kBytesPerPixel, out);
            continue;
        }
        auto pixel = out;
        for (const std::size_t column : columns) {
            pixel =
                std::copy_n(row.begin() + std::ptrdiff_t(column), TBitmap::kBytesPerPixel, pixel);
        }
    }
    return shown;
}

struct ImageView {
    ImageView(TPicture& picture, HWND window, HBRUSH background, ScreenScale scale)
        : view(picture,
               [this, window] {
                   // The repaint waits for the message loop, so a burst of changes is shown once.
                   shown = {};
                   InvalidateRect(window, nullptr, FALSE);
               }),
          background(background),
          scale(scale) {}

    PictureView view;
    HBRUSH background;
    ScreenScale scale;
    // Made at the first paint after each change, so that every other paint only copies it.
    ShownPicture shown;
};

void paint(HWND window, ImageView& view) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    const TBitmap& bitmap = view.view.bitmap();
    RECT client;
    GetClientRect(window, &client);
    const int width = std::min<int>(view.scale.covering(bitmap.Width()), client.right);
    const int height = std::min<int>(view.scale.covering(bitmap.Height()), client.bottom);
    if (view.shown.width != width || view.shown.height != height) {
        view.shown = scaled(bitmap, view.scale, width, height);
    }
    if (width > 0 && height > 0) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;  // rows top-down
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 24;
        info.bmiHeader.biCompression = BI_RGB;
        // The paint's update region cuts the copy down to the part being painted.
        SetDIBitsToDevice(dc, 0, 0, DWORD(width), DWORD(height), 0, 0, 0, UINT(height),
                          view.shown.rows.data(), &info, DIB_RGB_COLORS);
    }
    // The form shows through where the picture does not reach.
    ExcludeClipRect(dc, 0, 0, width, height);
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
    auto* view = new ImageView(Picture, window, parent.background(), parent.scale());
    SetWindowLongPtrW(window, GWLP_USERDATA, LONG_PTR(view));
}
