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
        picture_.OnChange = [this] { update(); };
    }
    ~ImageView() override { picture_.OnChange = nullptr; }

protected:
    void paintEvent(QPaintEvent*) override {
        TBitmap& bitmap = picture_.Bitmap();
        if (bitmap.Width() > 0 && bitmap.Height() > 0) {
            const QImage image(bitmap.Row(0).data(), bitmap.Width(), bitmap.Height(),
                               bitmap.Width() * TBitmap::kBytesPerPixel, QImage::Format_BGR888);
            QPainter(this).drawImage(0, 0, image);
        }
        bitmap.SetModified(false);
    }

private:
    TPicture& picture_;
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
