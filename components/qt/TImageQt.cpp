#include <QAccessibleWidget>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include "NativeContainer.h"
#include "TImage.h"

namespace {

QAccessibleInterface* accessibleImage(const QString&, QObject* object);

class ImageView : public QWidget {
public:
    ImageView(TPicture& picture, QWidget* parent) : QWidget(parent), picture_(picture) {
        [[maybe_unused]] static const bool accessible = [] {
            QAccessible::installFactory(accessibleImage);
            return true;
        }();
        picture_.OnChange = [this] {
            stale_ = true;
            update();
        };
    }
    ~ImageView() override { picture_.OnChange = nullptr; }

protected:
    void paintEvent(QPaintEvent*) override {
        TBitmap& bitmap = picture_.Bitmap();
        if (stale_) {
            shown_ = toRgb32(bitmap);
            stale_ = false;
        }
        QPainter(this).drawImage(0, 0, shown_);
        bitmap.SetModified(false);
    }

private:
    // Qt paints 32-bit pixels directly but hands 24-bit ones to its thread pool to convert on every
    // paint, so the picture is converted here once per change.
    static QImage toRgb32(const TBitmap& bitmap) {
        QImage image(bitmap.Width(), bitmap.Height(), QImage::Format_RGB32);
        for (std::int32_t y = 0; y < bitmap.Height(); ++y) {
            const std::uint8_t* bgr = bitmap.Row(y).data();
            auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (std::int32_t x = 0; x < bitmap.Width(); ++x, bgr += TBitmap::kBytesPerPixel) {
                out[x] = qRgb(bgr[2], bgr[1], bgr[0]);
            }
        }
        return image;
    }

    TPicture& picture_;
    QImage shown_;
    bool stale_ = true;
};

// Screen readers are told an image control is a picture, not a bare window.
QAccessibleInterface* accessibleImage(const QString&, QObject* object) {
    auto* view = dynamic_cast<ImageView*>(object);
    return view ? new QAccessibleWidget(view, QAccessible::Graphic) : nullptr;
}

}  // namespace

void TImage::CreateNative(NativeContainer& parent, std::int32_t offsetX, std::int32_t offsetY) {
    parent.place(new ImageView(Picture, parent.content()), *this, offsetX, offsetY);
}
