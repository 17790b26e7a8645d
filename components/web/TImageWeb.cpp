#include <emscripten/html5.h>
#include <emscripten/val.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "NativeContainer.h"
#include "PictureView.h"
#include "PixelScale.h"
#include "ScaledPicture.h"
#include "TImage.h"

using emscripten::val;

namespace {

constexpr std::size_t kRgbaBytes = 4;

// The browser's device pixel ratio, taken to four decimals: ratios such as 1.1, 1.25 and 0.9 come
// out exact, and others, such as 2/3, put a thousand page pixels within a twentieth of a device
// pixel of where the ratio itself puts them.
constexpr int kRatioUnit = 10000;

std::string cssPixels(double length) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9gpx", length);
    return text;
}

// A canvas that stands on whole device pixels and holds one pixel for each device pixel it covers,
// so that the browser shows its pixels one to one: its place is rounded to device pixels, and its
// size covers the control's. Its repaint waits for the browser's next frame, so a burst of changes
// is shown once, after the code that made them has returned.
class ImageView : public NativePart {
public:
    ImageView(TPicture& picture, const TControl& control, std::int32_t left, std::int32_t top,
              val canvas)
        : view_(picture, [this] { schedule(); }),
          control_(control),
          left_(left),
          top_(top),
          canvas_(std::move(canvas)),
          context_(canvas_.call<val>("getContext", std::string("2d"))) {
        schedule();
    }

    ~ImageView() override {
        if (frame_ != 0) {
            emscripten_cancel_animation_frame(frame_);
        }
    }

    void rescaled() override { schedule(); }

private:
    void schedule() {
        if (frame_ == 0) {
            frame_ = emscripten_request_animation_frame(onFrame, this);
        }
    }

    static EM_BOOL onFrame(double, void* view) {
        static_cast<ImageView*>(view)->paint();
        return EM_FALSE;
    }

    void paint() {
        frame_ = 0;
        const double ratio = val::global("devicePixelRatio").as<double>();
        const PixelScale scale(kRatioUnit, int(std::lround(ratio * kRatioUnit)));
        const int width = scale.covering(control_.Width);
        const int height = scale.covering(control_.Height);
        if (placedAt_ != ratio) {
            place(scale, ratio, width, height);
        }
        if (width > 0 && height > 0) {
            fill(scale, width, height);
            val image = val::global("ImageData").new_(width, height);
            image["data"].call<void>(
                "set", val(emscripten::typed_memory_view(rgba_.size(), rgba_.data())));
            context_.call<void>("putImageData", image, 0, 0);
        }
        view_.painted();
    }

    // The page's own pixels fall between device pixels wherever the ratio is not whole, so the
    // canvas's edges are set in device pixels, counted from the content's corner.
    void place(const PixelScale& scale, double ratio, int width, int height) {
        placedAt_ = ratio;
        canvas_.set("width", width);
        canvas_.set("height", height);
        val style = canvas_["style"];
        style.set("left", cssPixels(scale.toScreen(left_) / ratio));
        style.set("top", cssPixels(scale.toScreen(top_) / ratio));
        style.set("width", cssPixels(width / ratio));
        style.set("height", cssPixels(height / ratio));
    }

    // Each device pixel takes the colour of the picture's pixel it lies on; where the picture
    // does not reach it stays clear, and the form shows through.
    void fill(const PixelScale& scale, int width, int height) {
        const TBitmap& bitmap = view_.bitmap();
        const std::size_t stride = std::size_t(width) * kRgbaBytes;
        rgba_.assign(stride * std::size_t(height), 0);
        const int shownWidth = std::min(width, scale.covering(bitmap.Width()));
        const int shownHeight = std::min(height, scale.covering(bitmap.Height()));
        const ScaledPicture scaled(bitmap, scale, 0, shownWidth);
        scaled.rows(pixels_, 0, shownHeight);
        const auto* in = reinterpret_cast<const std::uint8_t*>(pixels_.data());
        for (int y = 0; y < shownHeight; ++y) {
            std::uint8_t* out = rgba_.data() + stride * std::size_t(y);
            for (int x = 0; x < shownWidth; ++x, in += TBitmap::kBytesPerPixel) {
                *out++ = in[2];
                *out++ = in[1];
                *out++ = in[0];
                *out++ = 0xFF;
            }
        }
    }

    PictureView view_;
    const TControl& control_;
    std::int32_t left_, top_;  // in the content, in the page's pixels
    val canvas_;
    val context_;
    long frame_ = 0;
    double placedAt_ = 0;
    std::vector<std::uint32_t> pixels_;
    std::vector<std::uint8_t> rgba_;
};

}  // namespace

void TImage::CreateNative(NativeContainer& parent, std::int32_t offsetX, std::int32_t offsetY) {
    val canvas = parent.place("canvas", *this, offsetX, offsetY);
    canvas.call<void>("setAttribute", std::string("role"), std::string("img"));
    parent.keep(std::make_unique<ImageView>(Picture, *this, Left + offsetX, Top + offsetY,
                                            std::move(canvas)));
}
