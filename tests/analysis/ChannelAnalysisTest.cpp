#include <gtest/gtest.h>

#include <tuple>

#include "BarPlot.h"
#include "BmpFixture.h"
#include "ChannelAnalysis.h"
#include "TCanvas.h"
#include "TPicture.h"

namespace {

// The bars' colours written out, so that a change to them fails here.
constexpr TColor kRedBarColor = 0x000A0AC8;
// A colour holds blue, green and red from its high byte to its low one: here 10, 200 and 10.
constexpr TColor kGreenBarColor = 0x000AC80A;
constexpr TColor kBlueBarColor = 0x00C80A0A;
constexpr TColor kWhite = 0x00FFFFFF;
constexpr std::int32_t kBottomRow = 499;

class Analysis : public testing::Test {
protected:
    Analysis() {
        const auto white =
            BmpFixture{
                .width = 335, .height = 580, .pixels = std::vector<TColor>(335 * 580, kWhite)}
                .bytes();
        for (TPicture* plot : {&red, &green, &blue}) {
            plot->LoadFromBmp(white);
        }
    }

    // Copies the raw rows, fourth bytes included, so that a comparison also notices a change
    // GetPixel would not show.
    std::vector<std::uint8_t> bytesOf(const TPicture& picture) {
        std::vector<std::uint8_t> bytes;
        for (std::int32_t y = 0; y < picture.Height(); ++y) {
            const auto row = picture.Bitmap().Row(y);
            bytes.insert(bytes.end(), row.begin(), row.end());
        }
        return bytes;
    }

    TPicture source;
    TPicture red;
    TPicture green;
    TPicture blue;
};

// Every plot must show the bars of its own channel in its own colour: a uniform source puts all of
// a channel's pixels in one bin, so a channel or a plot mixed up shows as a bar in the wrong
// column.
TEST_F(Analysis, EachChannelDrawsItsBarsInItsOwnPlotAndColour) {
    // All 12 pixels fall into bin 10 for red, 20 for green and 30 for blue, so that one bar rises
    // to row 487 and the other 255 stay one pixel high.
    source.LoadFromBmp(BmpFixture{
        .width = 4, .height = 3, .pixels = std::vector<TColor>(12, packColor(10, 20, 30))}
                           .bytes());
    analyseChannels(source.Width(), source.Height(), source, red, green, blue);

    struct Expected {
        // A reference, so copying an Expected into the list below still leads to the fixture's own
        // plot.
        TPicture& plot;
        std::int32_t fullBin;
        TColor bar;
    };
    for (const auto& [plot, fullBin, bar] :
         {Expected{red, 10, kRedBarColor}, Expected{green, 20, kGreenBarColor},
          Expected{blue, 30, kBlueBarColor}}) {
        const TCanvas& canvas = plot.Bitmap().Canvas();
        for (std::int32_t y = 0; y < plot.Height(); ++y) {
            for (std::int32_t x = 0; x < plot.Width(); ++x) {
                const std::int32_t top = x == fullBin ? kBottomRow - 12 : kBottomRow;
                const bool inBar = x < 256 && y >= top && y <= kBottomRow;
                ASSERT_EQ(canvas.GetPixel(x, y), inBar ? bar : kWhite)
                    << "bin " << fullBin << " plot at " << x << ", " << y;
            }
        }
    }
}

// What a plot held before a press, in a colour of its own at every pixel, none of them white, black
// or a bar's colour.
TColor earlierPixel(std::int32_t x, std::int32_t y) {
    return packColor(std::uint8_t(1 + x % 250), std::uint8_t(2 + y % 250),
                     std::uint8_t(77 + x + y));
}

// The bars are drawn over whatever a plot shows, as a second press draws over the first: only the
// bars' own pixels change, in the bars' colour, and everything around and above them stays.
TEST_F(Analysis, DrawsOverPlotsThatAreNotWhiteAndErasesNothing) {
    std::vector<TColor> earlier;
    for (std::int32_t y = 0; y < 580; ++y) {
        for (std::int32_t x = 0; x < 335; ++x) {
            earlier.push_back(earlierPixel(x, y));
        }
    }
    for (TPicture* plot : {&red, &green, &blue}) {
        plot->LoadFromBmp(BmpFixture{.width = 335, .height = 580, .pixels = earlier}.bytes());
    }
    source.LoadFromBmp(BmpFixture{
        .width = 4, .height = 3, .pixels = std::vector<TColor>(12, packColor(10, 20, 30))}
                           .bytes());
    analyseChannels(source.Width(), source.Height(), source, red, green, blue);

    for (const auto& [plot, fullBin, bar] :
         {std::tuple<TPicture&, std::int32_t, TColor>{red, 10, kRedBarColor},
          std::tuple<TPicture&, std::int32_t, TColor>{green, 20, kGreenBarColor},
          std::tuple<TPicture&, std::int32_t, TColor>{blue, 30, kBlueBarColor}}) {
        const TCanvas& canvas = plot.Bitmap().Canvas();
        for (std::int32_t y = 0; y < plot.Height(); ++y) {
            for (std::int32_t x = 0; x < plot.Width(); ++x) {
                const std::int32_t top = x == fullBin ? kBottomRow - 12 : kBottomRow;
                const bool inBar = x < 256 && y >= top && y <= kBottomRow;
                ASSERT_EQ(canvas.GetPixel(x, y), inBar ? bar : earlierPixel(x, y))
                    << "bin " << fullBin << " plot at " << x << ", " << y;
            }
        }
    }
}

TEST_F(Analysis, EachPlotTellsItsViewerOnceAndTheSourceStaysUntouched) {
    // Loaded before the counters are attached, as loading gives a notice itself.
    source.LoadFromBmp(BmpFixture{.width = 5, .height = 5}.bytes());
    int redNotices = 0, greenNotices = 0, blueNotices = 0, sourceNotices = 0;
    red.OnChange = [&] { ++redNotices; };
    green.OnChange = [&] { ++greenNotices; };
    blue.OnChange = [&] { ++blueNotices; };
    source.OnChange = [&] { ++sourceNotices; };
    const auto sourceBytes = bytesOf(source);

    analyseChannels(5, 5, source, red, green, blue);

    EXPECT_EQ(redNotices, 1);
    EXPECT_EQ(greenNotices, 1);
    EXPECT_EQ(blueNotices, 1);
    EXPECT_EQ(sourceNotices, 0);
    EXPECT_FALSE(source.Bitmap().Modified());
    EXPECT_EQ(bytesOf(source), sourceBytes);
}

TEST_F(Analysis, SecondRunLeavesEveryPixelAsItWas) {
    std::vector<TColor> pixels;
    for (int i = 0; i < 40 * 30; ++i) {
        // Spreads the 1200 pixels differently in each channel: blue, for one, puts five pixels in
        // each of bins 0 to 239 and none in the last 16.
        pixels.push_back(packColor(i % 256, i * 7 % 256, i / 5 % 256));
    }
    source.LoadFromBmp(BmpFixture{.width = 40, .height = 30, .pixels = pixels}.bytes());
    analyseChannels(40, 30, source, red, green, blue);
    // These are copies of the bytes, so the second run cannot alter what it is compared with.
    const auto first = {bytesOf(red), bytesOf(green), bytesOf(blue)};
    // Cleared so that the mark checked at the end can come only from the second run.
    red.Bitmap().SetModified(false);

    analyseChannels(40, 30, source, red, green, blue);
    const auto second = {bytesOf(red), bytesOf(green), bytesOf(blue)};
    EXPECT_TRUE(std::equal(first.begin(), first.end(), second.begin()));
    EXPECT_TRUE(red.Bitmap().Modified()) << "a run that changes no pixel still marks the plot";
}

// Nothing counted leaves every plot blank but for the one-pixel bars of empty bins on row 499.
TEST_F(Analysis, EmptyScanAreaDrawsOnlyTheBaselineOfEveryBinInEveryPlot) {
    source.LoadFromBmp(BmpFixture{.width = 4, .height = 4}.bytes());
    // The area's width of 0 rules out all 16 pixels of the source, whatever its height.
    analyseChannels(0, 4, source, red, green, blue);
    for (const auto& [plot, bar] : {std::pair<TPicture&, TColor>{red, kRedBarColor},
                                    std::pair<TPicture&, TColor>{green, kGreenBarColor},
                                    std::pair<TPicture&, TColor>{blue, kBlueBarColor}}) {
        const TCanvas& canvas = plot.Bitmap().Canvas();
        for (std::int32_t y = 0; y < plot.Height(); ++y) {
            for (std::int32_t x = 0; x < plot.Width(); ++x) {
                const bool baseline = x < 256 && y == 499;
                ASSERT_EQ(canvas.GetPixel(x, y), baseline ? bar : kWhite)
                    << "bar colour " << bar << " at " << x << ", " << y;
            }
        }
    }
}

}  // namespace
