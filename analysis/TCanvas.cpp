/*
 * Reads and writes single pixels, translating between a TColor and the blue, green, red byte order
 * of the bitmap.
 */
#include "TCanvas.h"

#include "TBitmap.h"

bool TCanvas::contains(std::int32_t x, std::int32_t y) const {
    return x >= 0 && y >= 0 && x < bitmap_.Width() && y < bitmap_.Height();
}

TColor TCanvas::GetPixel(std::int32_t x, std::int32_t y) const {
    // Tested before Row is called, since Row computes its address without checking y.
    if (!contains(x, y)) {
        return clInvalid;
    }
    const auto* pixel = &bitmap_.Row(y)[std::size_t(x) * TBitmap::kBytesPerPixel];
    return packColor(pixel[2], pixel[1], pixel[0]);
}

void TCanvas::SetPixel(std::int32_t x, std::int32_t y, TColor color) {
    if (contains(x, y)) {
        auto* pixel = &bitmap_.Row(y)[std::size_t(x) * TBitmap::kBytesPerPixel];
        pixel[0] = blueOf(color);
        pixel[1] = greenOf(color);
        pixel[2] = redOf(color);
    }
    bitmap_.SetModified(true);
}
