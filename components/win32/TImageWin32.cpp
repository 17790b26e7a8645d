#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "NativeContainer.h"
#include "PictureView.h"
#include "TImage.h"
#include "WindowClass.h"

namespace {

// The top-left `width` × `height` screen pixels of the picture scaled to a screen of
// `pixelsPerInch`, as rows of a 32-bit device-independent bitmap.
struct ScaledPicture {
    int pixelsPerInch = 0;
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

// Each screen pixel takes the colour of the picture's pixel it lies on, so that a picture pixel
// becomes a block of whole screen pixels with no colour blended.
ScaledPicture scaled(const TBitmap& bitmap, const ScreenScale& scale, int width, int height) {
    std::vector<int> columns;
    for (int x = 0; x < width; ++x) {
        columns.push_back(scale.toForm(x));
    }
    ScaledPicture picture{scale.screenPixelsPerInch(), width, height,
                          std::vector<std::uint32_t>(std::size_t(width) * height)};
    for (int y = 0; y < height; ++y) {
        const auto out = picture.pixels.begin() + std::ptrdiff_t(width) * y;
        // A picture row that shows on several screen rows is worked out once.
        if (y > 0 && scale.toForm(y) == scale.toForm(y - 1)) {
            std::copy_n(out - width, width, out);
            continue;
        }
        const std::uint8_t* row = bitmap.Row(scale.toForm(y)).data();
        for (int x = 0; x < width; ++x) {
            std::memcpy(&out[x], row + std::size_t(columns[x]) * TBitmap::kBytesPerPixel,
                        sizeof(std::uint32_t));
        }
    }
    return picture;
}

struct ImageView {
    ImageView(TPicture& picture, HWND window, HBRUSH background, const ScreenScale& scale)
        : view(picture,
               [this, window] {
                   scaled = {};
                   // The repaint waits for the message loop, so a burst of changes is shown once.
                   InvalidateRect(window, nullptr, FALSE);
               }),
          background(background),
          scale(scale) {}

    PictureView view;
    HBRUSH background;
    const ScreenScale& scale;  // the form's
    // When the screen's dots per inch are not the form's: the part of the picture the window
    // shows, made at the first paint after each change, so that every other paint only copies it.
    ScaledPicture scaled;
};

void paint(HWND window, ImageView& view) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    const TBitmap& bitmap = view.view.bitmap();
    RECT client;
    GetClientRect(window, &client);
    // The bitmap's rows are laid out as a 32-bit device-independent bitmap's.
    int width = bitmap.Width();
    int height = bitmap.Height();
    const void* pixels = bitmap.Row(0).data();
    if (!view.scale.oneToOne()) {
        width = std::min<int>(view.scale.covering(width), client.right);
        height = std::min<int>(view.scale.covering(height), client.bottom);
        if (view.scaled.pixelsPerInch != view.scale.screenPixelsPerInch() ||
            view.scaled.width != width || view.scaled.height != height) {
            view.scaled = scaled(bitmap, view.scale, width, height);
        }
        pixels = view.scaled.pixels.data();
    }
    if (width > 0 && height > 0) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;  // rows top-down
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        // The paint's update region cuts the copy down to the part being painted.
        SetDIBitsToDevice(dc, 0, 0, DWORD(width), DWORD(height), 0, 0, 0, UINT(height), pixels,
                          &info, DIB_RGB_COLORS);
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
