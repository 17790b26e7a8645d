#include <gtest/gtest.h>

#include <vector>

#include "BarPlot.h"
#include "TBitmap.h"
#include "TCanvas.h"

namespace {

constexpr TColor kBar = 0x000AC80A;
// Every bar stands on this row, written out so that a change to it fails here.
constexpr std::int32_t kBottomRow = 499;

struct BarLength {
    std::int32_t count;
    std::int32_t top;  // the bar covers rows top … 499
};

void PrintTo(const BarLength& bar, std::ostream* out) {
    *out << "count " << bar.count << ", top row " << bar.top;
}

class Bar : public testing::TestWithParam<BarLength> {};

TEST_P(Bar, RisesOnePixelPerCountAndStopsAtFullHeight) {
    const auto [count, top] = GetParam();
    EXPECT_EQ(barTop(count), top);

    TBitmap plot{335, 580};
    ChannelHistogram histogram{};
    histogram[37] = count;
    drawBars(histogram, plot.Canvas(), kBar);
    for (std::int32_t y = 0; y < plot.Height(); ++y) {
        const bool inBar = y >= top && y <= kBottomRow;
        EXPECT_EQ(plot.Canvas().GetPixel(37, y), inBar ? kBar : 0) << "row " << y;
    }
}

// Counts of 500 and more once folded back into shorter bars and vanished from 999 on; they must
// fill the whole height instead.
INSTANTIATE_TEST_SUITE_P(Counts, Bar,
                         testing::Values(BarLength{0, 499}, BarLength{1, 498}, BarLength{498, 1},
                                         BarLength{499, 0}, BarLength{500, 0}, BarLength{600, 0},
                                         BarLength{998, 0}, BarLength{999, 0}, BarLength{32757, 0},
                                         BarLength{INT32_MAX, 0}),
                         [](const auto& info) {
                             return "count" + std::to_string(info.param.count);
                         });

TEST(Bars, BinNGoesToColumnNAndNothingBeyondTheBinsIsTouched) {
    TBitmap plot{335, 580};
    ChannelHistogram histogram{};
    for (int bin = 0; bin < 256; ++bin) {
        histogram[bin] = bin;
    }
    drawBars(histogram, plot.Canvas(), kBar);
    for (std::int32_t y = 0; y < plot.Height(); ++y) {
        for (std::int32_t x = 0; x < plot.Width(); ++x) {
            const bool inBar = x < 256 && y <= kBottomRow && y >= kBottomRow - x;
            ASSERT_EQ(plot.Canvas().GetPixel(x, y), inBar ? kBar : 0) << x << ", " << y;
        }
    }
}

TEST(Bars, DrawOverWhatIsThereWithoutErasing) {
    TBitmap plot{335, 580};
    // Marks in a colour neither a white nor a black erase would leave.
    constexpr TColor kMark = 0x00336699;
    plot.Canvas().SetPixel(5, 10, kMark);  // above bin 5's short bar
    plot.Canvas().SetPixel(300, 10, kMark);
    ChannelHistogram histogram{};
    drawBars(histogram, plot.Canvas(), kBar);
    EXPECT_EQ(plot.Canvas().GetPixel(5, 10), kMark);
    EXPECT_EQ(plot.Canvas().GetPixel(300, 10), kMark);
    EXPECT_EQ(plot.Canvas().GetPixel(5, 499), kBar);
}

TEST(Bars, PlotSmallerThanTheBarsTakesWhatFits) {
    TBitmap plot{10, 20};
    ChannelHistogram histogram{};
    histogram.fill(1000);
    drawBars(histogram, plot.Canvas(), kBar);
    for (std::int32_t y = 0; y < 20; ++y) {
        for (std::int32_t x = 0; x < 10; ++x) {
            ASSERT_EQ(plot.Canvas().GetPixel(x, y), kBar);
        }
    }
    EXPECT_TRUE(plot.Modified());
}

struct PlotSize {
    std::int32_t width, height;
};

void PrintTo(const PlotSize& size, std::ostream* out) {
    *out << size.width << " x " << size.height;
}

class BarsInAPlotOf : public testing::TestWithParam<PlotSize> {};

TEST_P(BarsInAPlotOf, TakeWhatFitsKeepTheFourthByteAndTellOnce) {
    const auto [width, height] = GetParam();
    constexpr TColor kWhite = 0x00FFFFFF;
    // A fourth byte that no colour written over it would leave.
    constexpr std::uint8_t kFourth = 0x5A;
    std::vector<std::uint8_t> bytes;
    for (std::int32_t pixel = 0; pixel < width * height; ++pixel) {
        bytes.insert(bytes.end(), {0xFF, 0xFF, 0xFF, kFourth});
    }
    TBitmap plot{width, height, std::move(bytes)};
    int notices = 0;
    plot.OnChange = [&] { ++notices; };
    ChannelHistogram histogram{};
    for (int bin = 0; bin < 256; ++bin) {
        histogram[bin] = 2 * bin;  // from bin 250 on, bars of the full height
    }

    drawBars(histogram, plot.Canvas(), kBar);

    EXPECT_EQ(notices, 1);
    EXPECT_TRUE(plot.Modified());
    for (std::int32_t y = 0; y < height; ++y) {
        for (std::int32_t x = 0; x < width; ++x) {
            const bool inBar = x < 256 && y <= kBottomRow && y >= kBottomRow - 2 * x;
            ASSERT_EQ(plot.Canvas().GetPixel(x, y), inBar ? kBar : kWhite) << x << ", " << y;
            ASSERT_EQ(plot.Row(y)[std::size_t(x) * 4 + 3], kFourth) << x << ", " << y;
        }
    }
}

// The plot's own size, the bars' own, and plots narrower, shorter, both, of one pixel and of none.
INSTANTIATE_TEST_SUITE_P(Plots, BarsInAPlotOf,
                         testing::Values(PlotSize{335, 580}, PlotSize{256, 500}, PlotSize{100, 580},
                                         PlotSize{335, 300}, PlotSize{10, 20}, PlotSize{1, 1},
                                         PlotSize{0, 0}, PlotSize{0, 580}, PlotSize{335, 0}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
