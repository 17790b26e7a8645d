#pragma once

// The drawing surface of a bitmap: single-pixel reads and writes, and the filling of the area under
// a row of column tops. A read outside the picture yields clInvalid; a write outside stores
// nothing, which lets the bar plots draw all their bars and rows into a plot picture of any size.
// Every write, inside or outside, marks the bitmap as modified, so that whoever shows it repaints.
// Defined here so that a loop of writes compiles to plain stores.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>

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

    // Writes `color` into every column x below tops.size(), from row tops[x] down to row `bottom`,
    // as SetPixel would pixel by pixel. The picture is written row by row, and every pixel of a row
    // in those columns is loaded and stored whole, the colour chosen by a mask rather than a
    // branch, so that the stores are sequential and the loop runs over several pixels at a time.
    void FillBelow(std::span<const std::int32_t> tops, std::int32_t bottom, TColor color) {
        const auto columns = tops.first(std::min(tops.size(), std::size_t(bitmap_.Width())));
        if (!columns.empty()) {
            const std::uint32_t ink = pixelWord(blueOf(color), greenOf(color), redOf(color), 0);
            const std::uint32_t colourBytes = pixelWord(0xFF, 0xFF, 0xFF, 0);
            const std::int32_t firstRow =
                std::max(0, *std::min_element(columns.begin(), columns.end()));
            const std::int32_t lastRow = std::min(bottom, bitmap_.Height() - 1);
            for (std::int32_t y = firstRow; y <= lastRow; ++y) {
                std::uint8_t* pixel = bitmap_.Row(y).data();
                for (const std::int32_t top : columns) {
                    std::uint32_t word;
                    std::memcpy(&word, pixel, sizeof word);
                    const std::uint32_t chosen = top <= y ? colourBytes : 0;
                    word = (word & ~chosen) | (ink & chosen);
                    std::memcpy(pixel, &word, sizeof word);
                    pixel += TBitmap::kBytesPerPixel;
                }
            }
        }
        bitmap_.SetModified(true);
    }

private:
    // A pixel's four bytes, in the order they lie in the picture, as one word.
    static std::uint32_t pixelWord(std::uint8_t blue, std::uint8_t green, std::uint8_t red,
                                   std::uint8_t fourth) {
        const std::uint8_t bytes[TBitmap::kBytesPerPixel] = {blue, green, red, fourth};
        std::uint32_t word;
        std::memcpy(&word, bytes, sizeof word);
        return word;
    }

    bool contains(std::int32_t x, std::int32_t y) const {
        return x >= 0 && y >= 0 && x < bitmap_.Width() && y < bitmap_.Height();
    }

    TBitmap& bitmap_;
};
