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
    // The bitmap's rows are laid out as Qt's 32-bit RGB image, so the painter copies them as they
    // are, with no second copy of the picture.
    void paintEvent(QPaintEvent* event) override {
        const TBitmap& bitmap = view_.bitmap();
        const QRect area = event->rect() & QRect(0, 0, bitmap.Width(), bitmap.Height());
        if (!area.isEmpty()) {
            const QImage image(bitmap.Row(0).data(), bitmap.Width(), bitmap.Height(),
                               qsizetype(bitmap.Row(0).size()), QImage::Format_RGB32);
            QPainter(this).drawImage(area.topLeft(), image, area);
        }
        view_.painted();
    }

private:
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
