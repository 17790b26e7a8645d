/*
 * Finds the picture column under each screen column once, in the constructor, and fills bands of
 * screen rows from those offsets on request.
 */
#include "ScaledPicture.h"

#include <algorithm>
#include <cstring>

ScaledPicture::ScaledPicture(const TBitmap& bitmap, const PixelScale& scale, int left, int right)
    : bitmap_(bitmap), scale_(scale) {
    for (int x = left; x < right; ++x) {
        columns_.push_back(std::size_t(scale.toForm(x)) * TBitmap::kBytesPerPixel);
    }
}

void ScaledPicture::rows(std::vector<std::uint32_t>& pixels, int top, int bottom) const {
    const std::size_t width = columns_.size();
    pixels.resize(width * std::size_t(bottom - top));
    auto out = pixels.begin();
    for (int y = top; y < bottom; ++y, out += std::ptrdiff_t(width)) {
        // At two screen pixels to one, rows 0 and 1 both show picture row 0, so the second is
        // copied from the output just above. A band's first row has none above it, hence y > top.
        if (y > top && scale_.toForm(y) == scale_.toForm(y - 1)) {
            std::copy_n(out - std::ptrdiff_t(width), width, out);
            continue;
        }
        const std::uint8_t* row = bitmap_.Row(scale_.toForm(y)).data();
        for (std::size_t x = 0; x < width; ++x) {
            std::memcpy(&out[std::ptrdiff_t(x)], row + columns_[x], sizeof(std::uint32_t));
        }
    }
}
