#include <emscripten/html5.h>
#include <emscripten/val.h>

#include <cstdint>
#include <vector>

#include "DeviceScale.h"
#include "NativeContainer.h"
#include "PictureView.h"
#include "TImage.h"

using emscripten::val;

namespace {

constexpr std::size_t kRgbaBytes = 4;

// A canvas as large in device pixels as the control is on the screen, so that the browser shows
// its pixels one to one. Its repaint waits for the browser's next frame, so a burst of changes is
// shown once, after the code that made them has returned.
class ImageView : public NativePart {
public:
    ImageView(TPicture& picture, const TControl& control, val canvas)
        : view_(picture, [this] { schedule(); }),
          control_(control),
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
        const DeviceScale scale(val::global("devicePixelRatio").as<double>());
        const int width = scale.toDevice(control_.Width);
        const int height = scale.toDevice(control_.Height);
        if (canvas_["width"].as<int>() != width || canvas_["height"].as<int>() != height) {
            canvas_.set("width", width);
            canvas_.set("height", height);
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

    // Each device pixel takes the colour of the picture's pixel it lies on; where the picture
    // does not reach it stays clear, and the form shows through.
    void fill(const DeviceScale& scale, int width, int height) {
        const TBitmap& bitmap = view_.bitmap();
        const std::size_t stride = std::size_t(width) * kRgbaBytes;
        rgba_.assign(stride * std::size_t(height), 0);
        std::vector<std::size_t> columns;
        for (int x = 0; x < width && scale.toPage(x) < bitmap.Width(); ++x) {
            columns.push_back(std::size_t(scale.toPage(x)) * TBitmap::kBytesPerPixel);
        }
        for (int y = 0; y < height && scale.toPage(y) < bitmap.Height(); ++y) {
            std::uint8_t* out = rgba_.data() + stride * std::size_t(y);
            // A picture row that shows on several device rows is worked out once.
            if (y > 0 && scale.toPage(y) == scale.toPage(y - 1)) {
                std::copy_n(out - stride, stride, out);
                continue;
            }
            const std::uint8_t* row = bitmap.Row(scale.toPage(y)).data();
            for (const std::size_t column : columns) {
                const std::uint8_t* bgr = row + column;
                *out++ = bgr[2];
                *out++ = bgr[1];
                *out++ = bgr[0];
                *out++ = 0xFF;
            }
        }
    }

    PictureView view_;
    const TControl& control_;
    val canvas_;
    val context_;
    long frame_ = 0;
    std::vector<std::uint8_t> rgba_;
};

}  // namespace

void TImage::CreateNative(NativeContainer& parent, std::int32_t offsetX, std::int32_t offsetY) {
    val canvas = parent.place("canvas", *this, offsetX, offsetY);
    canvas.call<void>("setAttribute", std::string("role"), std::string("img"));
    parent.keep(std::make_unique<ImageView>(Picture, *this, std::move(canvas)));
}
