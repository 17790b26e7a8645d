#pragma once

// What an image control holds: one bitmap, replaced whole when a picture is loaded. The picture
// passes its bitmap's change notices on to whoever shows it.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>

#include "TBitmap.h"

class TPicture {
public:
    TPicture();

    // The bitmap reports its changes to this very picture.
    TPicture(const TPicture&) = delete;
    TPicture& operator=(const TPicture&) = delete;

    // The same bitmap on every call until another picture is loaded.
    TBitmap& Bitmap() { return *bitmap_; }
    const TBitmap& Bitmap() const { return *bitmap_; }

    std::int32_t Width() const { return bitmap_->Width(); }
    std::int32_t Height() const { return bitmap_->Height(); }

    // Replaces the bitmap with the picture in `bmp`, a BMP file's bytes. Throws BmpError and keeps
    // the old bitmap when the file is refused.
    void LoadFromBmp(std::span<const std::uint8_t> bmp);
    // Replaces the bitmap with a copy of `bitmap`, pixels and size.
    void Assign(const TBitmap& bitmap);
    // Replaces the bitmap with `bitmap` itself.
    void Assign(std::unique_ptr<TBitmap> bitmap);

    std::function<void()> OnChange;

private:
    void setBitmap(std::unique_ptr<TBitmap> bitmap);

    std::unique_ptr<TBitmap> bitmap_;
};
