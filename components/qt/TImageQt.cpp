#include <QAccessibleWidget>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include "NativeContainer.h"
#include "PictureView.h"
#include "TImage.h"

namespace {

QAccessibleInterface* accessibleImage(const QString&, QObject* object);

class ImageView : public QWidget {
public:
    ImageView(TPicture& picture, QWidget* parent)
        : QWidget(parent), view_(picture, [this] {
              shown_ = QImage();
              update();
          }) {
        [[maybe_unused]] static const bool accessible = [] {
            QAccessible::installFactory(accessibleImage);
            return true;
        }();
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        const TBitmap& bitmap = view_.bitmap();
        const QSize shownSize = QSize(bitmap.Width(), bitmap.Height()).boundedTo(size());
        if (shown_.size() != shownSize) {
            shown_ = toRgb32(bitmap, shownSize);
        }
        const QRect area = event->rect() & shown_.rect();
        if (!area.isEmpty()) {
            QPainter(this).drawImage(area.topLeft(), shown_, area);
        }
        view_.painted();
    }

private:
    // Qt paints 32-bit pixels with a plain copy, but would hand 24-bit ones to its thread pool to
    // convert at every paint.
    static QImage toRgb32(const TBitmap& bitmap, QSize size) {
        QImage image(size, QImage::Format_RGB32);
        for (int y = 0; y < size.height(); ++y) {
            const std::uint8_t* bgr = bitmap.Row(y).data();
            auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < size.width(); ++x, bgr += TBitmap::kBytesPerPixel) {
                out[x] = qRgb(bgr[2], bgr[1], bgr[0]);
            }
        }
        return image;
    }

    PictureView view_;
    // The part of the picture the control shows, as Qt paints it: made at the first paint after
    // each change, so that every other paint only copies it.
    QImage shown_;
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
