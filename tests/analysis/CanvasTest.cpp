/*
 * Checks how drawing reaches the pixels and how a change reaches whoever shows them. The canvas
 * tests write through TCanvas and read back colours or raw rows, inside the picture and past its
 * edges. The picture tests then follow the change mark: the first write sets it and calls
 * OnChange, later writes stay silent, and SetModified(false) arms the notice again. Loading and
 * assigning also call OnChange, so tests that count only drawing set their counter after loading.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BmpFixture.h"
#include "BmpReader.h"
#include "TBitmap.h"
#include "TCanvas.h"
#include "TPicture.h"

namespace {

// Red 0x12, green 0x34 and blue 0x56 all differ, so two channels swapped on the way in or out
// would show.
constexpr TColor kInk = 0x00563412;

struct Point {
    std::int32_t x, y;
};

void PrintTo(const Point& point, std::ostream* out) {
    *out << '(' << point.x << ", " << point.y << ')';
}

// Test names may not hold a minus sign, so Point{0, -1} is named 0_minus1.
std::string pointName(const testing::TestParamInfo<Point>& info) {
    auto coordinate = [](std::int32_t v) {
        // Negated in 64 bits, because the negative of INT32_MIN does not fit in 32.
        return (v < 0 ? "minus" : "") + std::to_string(v < 0 ? -std::int64_t{v} : v);
    };
    return coordinate(info.param.x) + "_" + coordinate(info.param.y);
}

// A 335 × 580 picture, the plot pictures' size, so the points below are the plots' own edges.
class Canvas : public testing::Test {
protected:
    TBitmap bitmap{335, 580};
    // Refers into `bitmap`, which therefore has to be declared before it.
    TCanvas& canvas = bitmap.Canvas();
};

// Canvas already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in Test a second time.
class CanvasInside : public Canvas, public testing::WithParamInterface<Point> {};

TEST_P(CanvasInside, WriteThenReadGivesTheColorExactly) {
    const auto [x, y] = GetParam();
    canvas.SetPixel(x, y, kInk);
    EXPECT_EQ(canvas.GetPixel(x, y), kInk);
    // The top byte of a written colour is not stored.
    canvas.SetPixel(x, y, 0x7F000000 | kInk);
    EXPECT_EQ(canvas.GetPixel(x, y), kInk);
}

INSTANTIATE_TEST_SUITE_P(CornersAndBaseline, CanvasInside,
                         testing::Values(Point{0, 499}, Point{0, 0}, Point{334, 0}, Point{0, 579},
                                         Point{334, 579}),
                         pointName);

class CanvasOutside : public Canvas, public testing::WithParamInterface<Point> {};

TEST_P(CanvasOutside, ReadYieldsInvalidAndWriteStoresNothingButMarksTheChange) {
    const auto [x, y] = GetParam();
    // The read comes before the write, as the mark is still clear only until then.
    EXPECT_EQ(canvas.GetPixel(x, y), clInvalid);
    EXPECT_FALSE(bitmap.Modified()) << "a read marks nothing";

    canvas.SetPixel(x, y, kInk);
    EXPECT_TRUE(bitmap.Modified());
    for (std::int32_t row = 0; row < bitmap.Height(); ++row) {
        // Looks at the raw bytes rather than at GetPixel, so that a stray write into a pixel's
        // fourth byte is found too. A new bitmap is all zeros, which makes any other value a stray
        // one.
        for (auto byte : bitmap.Row(row)) {
            ASSERT_EQ(byte, 0) << "a write outside stored something in row " << row;
        }
    }
}

// Several of these points would land on a real pixel if only the computed position were checked:
// with 335 pixels to a row, (400, 10) is position 3750, which is column 65 of row 11.
INSTANTIATE_TEST_SUITE_P(PastEachEdge, CanvasOutside,
                         testing::Values(Point{335, 0}, Point{0, 580}, Point{-1, 0}, Point{0, -1},
                                         Point{400, 10}, Point{10, 600},
                                         Point{INT32_MIN, INT32_MAX}),
                         pointName);

// The strings are the picture's rows from the top, six of five characters, read as rows[y][x].
struct FillCase {
    std::int32_t bottom;
    std::vector<std::string> rows;  // '#' where the colour is written
};

void PrintTo(const FillCase& fill, std::ostream* out) {
    *out << "bottom row " << fill.bottom;
}

class CanvasFillBelow : public testing::TestWithParam<FillCase> {};

TEST_P(CanvasFillBelow, FillsEachColumnFromItsTopDownToTheBottomRowWithinThePicture) {
    const auto& [bottom, rows] = GetParam();
    TBitmap bitmap{5, 6};
    // Tops above the picture, on its first row, inside, on row 4 and below it; the sixth column
    // lies past the right edge.
    const std::int32_t tops[] = {-7, 0, 2, 4, 5, 1};
    // With bottom row 4, the column with top 2 fills rows 2 to 4, and the one with top 5 stays
    // empty because its top lies below the bottom. With bottom row 20 the fill ends at row 5, the
    // last one, and that column gets its single pixel.
    bitmap.Canvas().FillBelow(tops, bottom, kInk);

    // Holds for bottom row -1 as well, where no pixel is written.
    EXPECT_TRUE(bitmap.Modified());
    for (std::int32_t y = 0; y < 6; ++y) {
        for (std::int32_t x = 0; x < 5; ++x) {
            EXPECT_EQ(bitmap.Canvas().GetPixel(x, y), rows[y][x] == '#' ? kInk : 0)
                << x << ", " << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Bottoms, CanvasFillBelow,
    testing::Values(FillCase{4, {"##...", "##...", "###..", "###..", "####.", "....."}},
                    FillCase{20, {"##...", "##...", "###..", "###..", "####.", "#####"}},
                    FillCase{0, {"##...", ".....", ".....", ".....", ".....", "....."}},
                    FillCase{-1, {".....", ".....", ".....", ".....", ".....", "....."}}),
    [](const auto& info) {
        return info.param.bottom < 0 ? "minus" + std::to_string(-info.param.bottom)
                                     : std::to_string(info.param.bottom);
    });

TEST(ChangeNotice, OneNoticePerBurstOfWritesUntilTheChangeIsShown) {
    TPicture picture;
    picture.LoadFromBmp(BmpFixture{.width = 4, .height = 4}.bytes());
    int notices = 0;
    picture.OnChange = [&] { ++notices; };
    TCanvas& canvas = picture.Bitmap().Canvas();

    canvas.SetPixel(1, 1, kInk);
    // Outside the 4 x 4 picture, yet it belongs to the same burst and brings no notice of its own.
    canvas.SetPixel(9, 9, kInk);
    canvas.SetPixel(2, 2, kInk);
    EXPECT_EQ(notices, 1);

    // Whoever shows the picture clears the mark once it has painted; the next write tells it again.
    picture.Bitmap().SetModified(false);
    // This write stores nothing, but it is the first since the mark was cleared and so must be
    // told.
    canvas.SetPixel(99, 0, kInk);
    EXPECT_EQ(notices, 2);
    EXPECT_TRUE(picture.Bitmap().Modified());
}

// Callers may hold on to these references between calls, so asking again must not make a new
// object.
TEST(Picture, HandsOutTheSameBitmapAndCanvasEveryTime) {
    TPicture picture;
    picture.LoadFromBmp(BmpFixture{.width = 2, .height = 3}.bytes());
    TBitmap& bitmap = picture.Bitmap();
    TCanvas& canvas = bitmap.Canvas();
    EXPECT_EQ(&picture.Bitmap(), &bitmap);
    EXPECT_EQ(&picture.Bitmap().Canvas(), &canvas);
    EXPECT_EQ(picture.Width(), 2);
    EXPECT_EQ(picture.Height(), 3);
}

TEST(Picture, LoadingTellsTheViewerAndARefusedFileKeepsTheOldPicture) {
    TPicture picture;
    int notices = 0;
    picture.OnChange = [&] { ++notices; };
    picture.LoadFromBmp(BmpFixture{.width = 2, .height = 2, .pixels = {kInk}}.bytes());
    EXPECT_EQ(notices, 1);

    // The refusal has to come before anything is replaced: the width stays 2 rather than 5, the
    // old pixel is still there and the viewer hears nothing.
    EXPECT_THROW(picture.LoadFromBmp(BmpFixture{.width = 5, .bitsPerPixel = 32}.bytes()), BmpError);
    EXPECT_EQ(picture.Width(), 2);
    EXPECT_EQ(picture.Bitmap().Canvas().GetPixel(0, 0), kInk);
    EXPECT_EQ(notices, 1);
}

// Each control keeps its own copy of a picture decoded once: a copy that shared the pixels would
// show one plot's bars in the others.
TEST(Picture, AssignTakesACopyOfItsOwnAndTellsTheViewer) {
    const auto decoded = readBmp(
        BmpFixture{.width = 3, .height = 2, .pixels = {kInk, clWhite, kInk, clWhite, clWhite, kInk}}
            .bytes());
    TPicture picture;
    int notices = 0;
    picture.OnChange = [&] { ++notices; };
    picture.Assign(*decoded);
    EXPECT_EQ(notices, 1);
    ASSERT_EQ(picture.Width(), 3);
    ASSERT_EQ(picture.Height(), 2);
    TCanvas& copy = picture.Bitmap().Canvas();
    EXPECT_EQ(copy.GetPixel(0, 0), kInk);
    EXPECT_EQ(copy.GetPixel(1, 0), clWhite);
    EXPECT_EQ(copy.GetPixel(2, 0), kInk);
    EXPECT_EQ(copy.GetPixel(0, 1), clWhite);
    EXPECT_EQ(copy.GetPixel(2, 1), kInk);

    // Written on each side in turn, since shared pixels would show in either direction.
    copy.SetPixel(1, 0, kInk);
    EXPECT_EQ(decoded->Canvas().GetPixel(1, 0), clWhite);
    decoded->Canvas().SetPixel(2, 0, clWhite);
    EXPECT_EQ(copy.GetPixel(2, 0), kInk);
}

// The last control to show a decoded picture takes the bitmap itself: drawing into it must still
// reach whoever shows the picture.
TEST(Picture, TakingABitmapKeepsItAndTellsTheViewerOfItAndOfDrawingIntoIt) {
    auto decoded = readBmp(BmpFixture{.width = 2, .height = 1, .pixels = {kInk, clWhite}}.bytes());
    // The address is noted before the move, which leaves `decoded` empty.
    const TBitmap* const taken = decoded.get();
    TPicture picture;
    int notices = 0;
    picture.OnChange = [&] { ++notices; };
    picture.Assign(std::move(decoded));
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(&picture.Bitmap(), taken);
    EXPECT_EQ(picture.Bitmap().Canvas().GetPixel(0, 0), kInk);

    // Taking the bitmap may leave the mark set, and a write to a marked bitmap is not told.
    picture.Bitmap().SetModified(false);
    picture.Bitmap().Canvas().SetPixel(1, 0, kInk);
    EXPECT_EQ(notices, 2);
}

}  // namespace
