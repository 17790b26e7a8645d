/*
 * Owns the current bitmap and swaps it whole. Every replacement passes through setBitmap, which
 * hooks the new bitmap's notices to this picture.
 */
#include "TPicture.h"

#include <vector>

#include "BmpReader.h"

TPicture::TPicture() {
    // An empty bitmap, so that bitmap_ is never null before a load.
    setBitmap(std::make_unique<TBitmap>(0, 0));
}

void TPicture::LoadFromBmp(std::span<const std::uint8_t> bmp) {
    // If readBmp throws, setBitmap never runs and the old bitmap stays.
    setBitmap(readBmp(bmp));
    if (OnChange) {
        OnChange();
    }
}

void TPicture::Assign(const TBitmap& bitmap) {
    std::vector<std::uint8_t> pixels;
    pixels.reserve(std::size_t(bitmap.Width()) * std::size_t(bitmap.Height()) *
                   TBitmap::kBytesPerPixel);
    for (std::int32_t y = 0; y < bitmap.Height(); ++y) {
        const auto row = bitmap.Row(y);
        pixels.insert(pixels.end(), row.begin(), row.end());
    }
    Assign(std::make_unique<TBitmap>(bitmap.Width(), bitmap.Height(), std::move(pixels)));
}

void TPicture::Assign(std::unique_ptr<TBitmap> bitmap) {
    // Must not be null, because setBitmap dereferences it at once.
    setBitmap(std::move(bitmap));
    if (OnChange) {
        OnChange();
    }
}

void TPicture::setBitmap(std::unique_ptr<TBitmap> bitmap) {
    bitmap_ = std::move(bitmap);
    bitmap_->OnChange = [this] {
        // Looked up at each notice, so a handler set after loading still gets called.
        if (OnChange) {
            OnChange();
        }
    };
}
