#pragma once

// A picture scaled to the screen by PixelScale's rule, a band of screen rows at a time: the
// picture's column under each screen column is found once, and a picture row that shows on several
// screen rows is worked out once.

#include <cstdint>
#include <vector>

#include "PixelScale.h"
#include "TBitmap.h"

class ScaledPicture {
public:
    // The screen columns `left` to `right` of `bitmap` scaled by `scale`; they lie on the picture,
    // short of scale.covering(bitmap.Width()). Both must outlive this.
    ScaledPicture(const TBitmap& bitmap, const PixelScale& scale, int left, int right);

    int width() const { return int(columns_.size()); }

    // Fills `pixels` with the screen rows `top` to `bottom`, which lie on the picture too, of those
    // columns: each pixel the picture's four bytes as the bitmap holds them.
    void rows(std::vector<std::uint32_t>& pixels, int top, int bottom) const;

private:
    const TBitmap& bitmap_;
    const PixelScale& scale_;
    std::vector<std::size_t> columns_;  // byte offsets in a picture row
};
