#pragma once

// The drawing surface of a bitmap: single-pixel reads and writes. A read outside the picture yields
// clInvalid; a write outside stores nothing, which lets the bar plots draw all their bars and rows
// into a plot picture of any size. Every write, inside or outside, marks the bitmap as modified, so
// that whoever shows it repaints. Defined here so that a loop of writes compiles to plain stores.

#include <cstdint>

#include "TBitmap.h"
#include "TColor.h"

class TCanvas {
public:
    explicit TCanvas(TBitmap& bitmap) : bitmap_(bitmap) {}

    TColor GetPixel(std::int32_t x, std::int32_t y) const {
        if (!contains(x, y)) {
            return clInvalid;
        }
        const std::uint8_t* pixel = &bitmap_.Row(y)[std::size_t(x) * TBitmap::kBytesPerPixel];
        return packColor(pixel[2], pixel[1], pixel[0]);
    }

    void SetPixel(std::int32_t x, std::int32_t y, TColor color) {
        if (contains(x, y)) {
            std::uint8_t* pixel = &bitmap_.Row(y)[std::size_t(x) * TBitmap::kBytesPerPixel];
            pixel[0] = blueOf(color);
            pixel[1] = greenOf(color);
            pixel[2] = redOf(color);
        }
        bitmap_.SetModified(true);
    }

private:
    bool contains(std::int32_t x, std::int32_t y) const {
        return x >= 0 && y >= 0 && x < bitmap_.Width() && y < bitmap_.Height();
    }

    TBitmap& bitmap_;
};
