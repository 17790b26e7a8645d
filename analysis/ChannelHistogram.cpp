/*
 * Counts the blue, green and red bytes of the scanned pixels in one pass over the rows.
 * Neighbouring pixels go to different tables, and the tables are added up per value at the end to
 * give one histogram per channel.
 */
#include "ChannelHistogram.h"

#include <algorithm>

#include "TBitmap.h"

namespace {

// Consecutive pixels often share a value; counting them into separate tables keeps one increment
// from waiting on the one before it.
constexpr int kTables = 4;

struct CountTables {
    std::uint32_t blue[kTables][256];
    std::uint32_t green[kTables][256];
    std::uint32_t red[kTables][256];
};

void sumTables(const std::uint32_t (&tables)[kTables][256], ChannelHistogram& histogram) {
    for (int value = 0; value < 256; ++value) {
        std::uint32_t sum = 0;
        for (const auto& table : tables) {
            sum += table[value];
        }
        // Fits a signed 32-bit count, since the tables together hold at most one entry per pixel
        // and TBitmap allows no more than 2^28 pixels.
        histogram[value] = std::int32_t(sum);
    }
}

}  // namespace

ChannelHistograms countChannels(const TBitmap& picture, std::int32_t width, std::int32_t height) {
    // A negative width scans nothing, and one beyond the picture stops at its edge, so no read
    // leaves a row.
    const std::int32_t columns = std::clamp(width, 0, picture.Width());
    const std::int32_t rows = std::clamp(height, 0, picture.Height());

    CountTables tables{};
    for (std::int32_t y = 0; y < rows; ++y) {
        const std::uint8_t* pixel = picture.Row(y).data();
        std::int32_t x = 0;
        for (; x + kTables <= columns; x += kTables) {
            for (int t = 0; t < kTables; ++t, pixel += TBitmap::kBytesPerPixel) {
                ++tables.blue[t][pixel[0]];
                ++tables.green[t][pixel[1]];
                ++tables.red[t][pixel[2]];
            }
        }
        // Takes the pixels left over from the groups of four: of 183 columns, 180 are done above
        // and 3 here.
        for (; x < columns; ++x, pixel += TBitmap::kBytesPerPixel) {
            ++tables.blue[0][pixel[0]];
            ++tables.green[0][pixel[1]];
            ++tables.red[0][pixel[2]];
        }
    }

    ChannelHistograms histograms;
    sumTables(tables.red, histograms.red);
    sumTables(tables.green, histograms.green);
    sumTables(tables.blue, histograms.blue);
    return histograms;
}
