#include <QAccessibleWidget>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include "AccessibleFactories.h"
#include "NativeContainer.h"
#include "PictureView.h"
#include "TImage.h"

namespace {

class ImageView : public QWidget {
public:
    ImageView(TPicture& picture, QWidget* parent)
        : QWidget(parent), view_(picture, [this] { update(); }) {}

protected:
    void paintEvent(QPaintEvent* event) override {
        const TBitmap& bitmap = view_.bitmap();
        const QRect area = event->rect() & QRect(0, 0, bitmap.Width(), bitmap.Height());
        if (!area.isEmpty()) {
            QPainter(this).drawImage(area.topLeft(), toRgb32(bitmap, area));
        }
        view_.painted();
    }

private:
    // Qt would hand 24-bit pixels to its thread pool to convert at every paint; converting just
    // the part being painted is cheaper and keeps no second copy of the picture.
    static QImage toRgb32(const TBitmap& bitmap, const QRect& area) {
        QImage image(area.size(), QImage::Format_RGB32);
        for (int y = 0; y < area.height(); ++y) {
            const std::uint8_t* bgr =
                bitmap.Row(area.top() + y).data() + area.left() * TBitmap::kBytesPerPixel;
            auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < area.width(); ++x, bgr += TBitmap::kBytesPerPixel) {
                out[x] = qRgb(bgr[2], bgr[1], bgr[0]);
            }
        }
        return image;
    }

    PictureView view_;
};

}  // namespace

// Screen readers are told an image control is a picture, not a bare window.
QAccessibleInterface* accessibleImage(const QString&, QObject* object) {
    auto* view = dynamic_cast<ImageView*>(object);
    return view ? new QAccessibleWidget(view, QAccessible::Graphic) : nullptr;
}

void TImage::CreateNative(NativeContainer& parent, std::int32_t offsetX, std::int32_t offsetY) {
    parent.place(new ImageView(Picture, parent.content()), *this, offsetX, offsetY);
}
