#include "TPicture.h"

#include "BmpReader.h"

TPicture::TPicture() {
    setBitmap(std::make_unique<TBitmap>(0, 0));
}

void TPicture::LoadFromBmp(std::span<const std::uint8_t> bmp) {
    setBitmap(readBmp(bmp));
    if (OnChange) {
        OnChange();
    }
}

void TPicture::setBitmap(std::unique_ptr<TBitmap> bitmap) {
    bitmap_ = std::move(bitmap);
    bitmap_->OnChange = [this] {
        if (OnChange) {
            OnChange();
        }
    };
}
