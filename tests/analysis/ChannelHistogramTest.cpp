/*
 * Checks the counts countChannels returns for scan areas inside, larger than and outside the
 * picture's size. Most tests use Gradient, whose colours follow from the position, so the right
 * count of each bin can be worked out without the code under test. The sum over a channel's bins
 * tells how many pixels were counted, and the single bins tell whether they were counted under the
 * right value.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "ChannelHistogram.h"
#include "TBitmap.h"
#include "TCanvas.h"

namespace {

// The 64-bit start value makes the whole sum 64 bits wide; a plain 0 would add up in int.
std::int64_t total(const ChannelHistogram& histogram) {
    return std::accumulate(histogram.begin(), histogram.end(), std::int64_t{0});
}

// Every pixel (x, y) gets red x, green y and blue x + y, so each bin's count can be told in
// advance and a pixel counted twice or into the wrong channel shows.
class Gradient : public TBitmap {
public:
    Gradient(std::int32_t width, std::int32_t height) : TBitmap(width, height) {
        for (std::int32_t y = 0; y < height; ++y) {
            for (std::int32_t x = 0; x < width; ++x) {
                // The masks wrap positions past 255, keeping each channel within its byte.
                Canvas().SetPixel(x, y, packColor(x & 0xFF, y & 0xFF, (x + y) & 0xFF));
            }
        }
    }
};

// `counted` is the part of the area that lies on the 7 x 5 picture: 9 x 2 is cut to 7 x 2 and
// gives 14, 2 x 9 is cut to 2 x 5 and gives 10. A width or height of zero or less gives 0.
struct ScanArea {
    std::int32_t width, height;
    std::int64_t counted;
};

void PrintTo(const ScanArea& area, std::ostream* out) {
    *out << area.width << " x " << area.height << ", " << area.counted << " pixels counted";
}

class CountingArea : public testing::TestWithParam<ScanArea> {};

// A 7 × 5 picture: odd widths leave pixels after the last group of four in each row.
TEST_P(CountingArea, CountsEachPixelInsideThePictureOnce) {
    const Gradient picture{7, 5};
    const auto [width, height, counted] = GetParam();
    const ChannelHistograms counts = countChannels(picture, width, height);
    EXPECT_EQ(total(counts.red), counted);
    EXPECT_EQ(total(counts.green), counted);
    EXPECT_EQ(total(counts.blue), counted);
    // The gradient's red goes no higher than 6 here, so anything in bin 255 comes from outside.
    EXPECT_EQ(counts.red[255], 0) << "points outside the picture must not count as white";
}

// The INT32_MAX area has to be cut to the picture before its sides are multiplied or walked
// through, and the negative ones must not be taken as large unsigned sizes.
INSTANTIATE_TEST_SUITE_P(InsideLargerAndEmpty, CountingArea,
                         testing::Values(ScanArea{7, 5, 35}, ScanArea{3, 2, 6}, ScanArea{1, 1, 1},
                                         ScanArea{9, 7, 35},  // larger than the picture both ways
                                         ScanArea{9, 2, 14}, ScanArea{2, 9, 10}, ScanArea{0, 5, 0},
                                         ScanArea{7, 0, 0}, ScanArea{-3, 5, 0},
                                         ScanArea{INT32_MIN, INT32_MIN, 0},
                                         ScanArea{INT32_MAX, INT32_MAX, 35}),
                         [](const auto& info) { return "area" + std::to_string(info.index); });

TEST(Counting, EachChannelCountsItsOwnByte) {
    const Gradient picture{7, 5};
    const ChannelHistograms counts = countChannels(picture, 7, 5);
    for (int value = 0; value < 256; ++value) {
        int red = 0, green = 0, blue = 0;
        for (int y = 0; y < 5; ++y) {
            for (int x = 0; x < 7; ++x) {
                // Counts again the slow way, from the gradient's rule: red 3 is column 3 and
                // occurs 5 times, green 3 is row 3 and occurs 7 times, and blue 10 occurs once, at
                // (6, 4).
                red += x == value;
                green += y == value;
                blue += x + y == value;
            }
        }
        EXPECT_EQ(counts.red[value], red) << "red " << value;
        EXPECT_EQ(counts.green[value], green) << "green " << value;
        EXPECT_EQ(counts.blue[value], blue) << "blue " << value;
    }
}

TEST(Counting, ScanAreaSmallerThanThePictureCountsOnlyItsOwnPixels) {
    const Gradient picture{7, 5};
    const ChannelHistograms counts = countChannels(picture, 2, 3);
    // Two columns by three rows: each red value occurs once per row, so 3 times. With width and
    // height swapped it would be 2.
    EXPECT_EQ(counts.red[0], 3);
    EXPECT_EQ(counts.red[1], 3);
    EXPECT_EQ(counts.red[2], 0);
    EXPECT_EQ(counts.green[2], 2);
    EXPECT_EQ(counts.green[3], 0);
}

TEST(Counting, UniformPictureFillsOneBinPerChannelIncludingTheExtremes) {
    TBitmap picture{300, 3};  // 900 pixels: more than one pass of every count table
    for (std::int32_t y = 0; y < 3; ++y) {
        for (std::int32_t x = 0; x < 300; ++x) {
            picture.Canvas().SetPixel(x, y, packColor(255, 0, 77));
        }
    }
    // A count of 900 does not fit in a byte, and values 0 and 255 are the first and last bins,
    // where an index off by one would leave the table.
    const ChannelHistograms counts = countChannels(picture, 300, 3);
    EXPECT_EQ(counts.red[255], 900);
    EXPECT_EQ(counts.green[0], 900);
    EXPECT_EQ(counts.blue[77], 900);
    EXPECT_EQ(total(counts.red) + total(counts.green) + total(counts.blue), 3 * 900);
}

TEST(Counting, EmptyPictureCountsNothing) {
    const TBitmap picture{0, 0};
    // The area is far larger than the picture, so a scan that trusted it would read pixels that do
    // not exist.
    const ChannelHistograms counts = countChannels(picture, 185, 177);
    EXPECT_EQ(total(counts.red) + total(counts.green) + total(counts.blue), 0);
}

}  // namespace
