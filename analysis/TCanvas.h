#pragma once

// The drawing surface of a bitmap: single-pixel reads and writes with the edge rules the analysis
// relies on. A read outside the picture yields clInvalid; a write outside stores nothing. Every
// write, inside or outside, marks the bitmap as modified.

#include <cstdint>

#include "TColor.h"

class TBitmap;

class TCanvas {
public:
    explicit TCanvas(TBitmap& bitmap) : bitmap_(bitmap) {}

    TColor GetPixel(std::int32_t x, std::int32_t y) const;
    void SetPixel(std::int32_t x, std::int32_t y, TColor color);

private:
    bool contains(std::int32_t x, std::int32_t y) const;

    TBitmap& bitmap_;
};
