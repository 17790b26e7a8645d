#include <QImage>
#include <QPainter>
#include <QWidget>

#include "NativeContainer.h"
#include "TImage.h"

namespace {

class ImageView : public QWidget {
public:
    ImageView(TPicture& picture, QWidget* parent) : QWidget(parent), picture_(picture) {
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

}  // namespace

void TImage::CreateNative(NativeContainer& parent, std::int32_t offsetX, std::int32_t offsetY) {
    parent.place(new ImageView(Picture, parent.content()), *this, offsetX, offsetY);
}
