#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "PixelScale.h"
#include "ScaledPicture.h"
#include "TBitmap.h"

namespace {

struct Rounding {
    int form, screen, pixels, rounded;
};

// Windows rounds a place half away from zero, as MulDiv does.
TEST(PixelScale, RoundsPlacesHalfAwayFromZero) {
    const Rounding cases[] = {
        {96, 96, 185, 185},       {96, 120, 185, 231}, {96, 120, 6, 8}, {96, 120, -6, -8},
        {96, 144, 1, 2},          {96, 144, -1, -2},   {96, 144, 3, 5}, {96, 120, -5, -6},
        {10000, 11000, 177, 195}, {96, 192, 0, 0},
    };
    for (const Rounding& c : cases) {
        EXPECT_EQ(PixelScale(c.form, c.screen).toScreen(c.pixels), c.rounded)
            << c.form << ":" << c.screen << " " << c.pixels;
    }
}

// A length's last pixel shown in part still takes a screen pixel.
TEST(PixelScale, CoversALengthWithWholeScreenPixels) {
    const Rounding cases[] = {
        {96, 96, 185, 185},       {96, 120, 185, 232},      {96, 144, 185, 278},
        {10000, 11000, 521, 574}, {10000, 11000, 270, 297}, {10000, 6700, 185, 124},
        {96, 192, 0, 0},
    };
    for (const Rounding& c : cases) {
        EXPECT_EQ(PixelScale(c.form, c.screen).covering(c.pixels), c.rounded)
            << c.form << ":" << c.screen << " " << c.pixels;
    }
}

// Over the screen pixels that cover a length, every one of its pixels is shown, in order, as a
// block of the whole screen pixels the scale has room for or one more; shrunk, each screen pixel
// shows a pixel of its own, the one at its left edge.
TEST(PixelScale, ShowsEveryPixelAsABlockOfWholeScreenPixels) {
    const int scales[][2] = {{96, 96},       {96, 120},      {96, 144},      {96, 168},
                             {96, 192},      {96, 288},      {10000, 11000}, {10000, 17500},
                             {10000, 12500}, {10000, 30000}, {10000, 9000},  {10000, 8000},
                             {10000, 6700}};
    for (const auto& [form, screen] : scales) {
        const PixelScale scale(form, screen);
        const double factor = double(screen) / form;
        for (const int length : {1, 2, 7, 177, 185, 521}) {
            std::vector<int> blocks(std::size_t(length), 0);
            int last = -1;
            for (int pixel = 0; pixel < scale.covering(length); ++pixel) {
                const int shown = scale.toForm(pixel);
                ASSERT_GE(shown, last) << form << ":" << screen << " at " << pixel;
                ASSERT_LT(shown, length) << form << ":" << screen << " at " << pixel;
                // The screen pixel's left edge lies on the pixel it shows.
                ASSERT_LE(std::int64_t(shown) * screen, std::int64_t(pixel) * form);
                ASSERT_GT(std::int64_t(shown + 1) * screen, std::int64_t(pixel) * form);
                ++blocks[std::size_t(shown)];
                last = shown;
            }
            for (const int block : blocks) {
                if (factor >= 1) {
                    EXPECT_TRUE(block == int(std::floor(factor)) || block == int(std::ceil(factor)))
                        << form << ":" << screen << " length " << length << ": " << block;
                } else {
                    EXPECT_LE(block, 1) << form << ":" << screen << " length " << length;
                }
            }
        }
    }
}

TBitmap numbered(int width, int height) {
    std::vector<std::uint8_t> bytes;
    for (int i = 0; i < width * height * TBitmap::kBytesPerPixel; ++i) {
        bytes.push_back(std::uint8_t(i));
    }
    return TBitmap(width, height, std::move(bytes));
}

std::uint32_t pixelOf(const TBitmap& bitmap, int x, int y) {
    std::uint32_t pixel;
    std::memcpy(&pixel, &bitmap.Row(y)[std::size_t(x) * TBitmap::kBytesPerPixel], sizeof pixel);
    return pixel;
}

// At 150 % the columns of a 3 × 2 picture fall as 0 0 1 2 2, its rows as 0 0 1, each pixel with
// all four of its bytes.
TEST(ScaledPicture, RepeatsEachPixelOverItsBlock) {
    const TBitmap bitmap = numbered(3, 2);
    const PixelScale scale(96, 144);
    const ScaledPicture scaled(bitmap, scale, 0, scale.covering(3));
    std::vector<std::uint32_t> pixels;
    scaled.rows(pixels, 0, scale.covering(2));
    const int columns[] = {0, 0, 1, 2, 2};
    const int rows[] = {0, 0, 1};
    ASSERT_EQ(pixels.size(), 15u);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) {
            EXPECT_EQ(pixels[std::size_t(y * 5 + x)], pixelOf(bitmap, columns[x], rows[y]))
                << x << ", " << y;
        }
    }
}

// A band cut from the middle of the screen shows what the same place of the whole shows.
TEST(ScaledPicture, ABandIsThatPartOfTheWhole) {
    const TBitmap bitmap = numbered(7, 5);
    const PixelScale scale(96, 168);
    const int width = scale.covering(7), height = scale.covering(5);
    std::vector<std::uint32_t> whole, band;
    ScaledPicture(bitmap, scale, 0, width).rows(whole, 0, height);
    ScaledPicture(bitmap, scale, 3, width - 2).rows(band, 2, height - 1);
    const int bandWidth = width - 5;
    ASSERT_EQ(band.size(), std::size_t(bandWidth * (height - 3)));
    for (int y = 2; y < height - 1; ++y) {
        for (int x = 3; x < width - 2; ++x) {
            EXPECT_EQ(band[std::size_t((y - 2) * bandWidth + x - 3)],
                      whole[std::size_t(y * width + x)])
                << x << ", " << y;
        }
    }
}

}  // namespace
