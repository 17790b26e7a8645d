#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "ShownForm.h"

namespace {

// Content 1006 pixels wide and 400 high, laid out for the stored scroll position 6: the picture
// stands 16 pixels from the content's left edge.
const FormDescription kForm = parseFormDescription(R"(object Form1: TForm1
  HorzScrollBar.Position = 6
  object Picture: TImage
    Left = 10
    Top = 16
    Width = 185
    Height = 177
  end
  object Far: TImage
    Left = 700
    Top = 0
    Width = 300
    Height = 400
  end
end
)",
                                                   "fixture.dfm");

struct Case {
    const char* screen;
    FormScale scale;
    int clientWidth;
    int scrolled;
    Rect picture;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.screen << ", client " << c.clientWidth << " wide";
}

class ShownFormTest : public testing::TestWithParam<Case> {};

// The window opens at the stored position as far as the content reaches beyond the client area,
// never before the content's start: one pixel wider or narrower than the edges moves it by one, or
// not at all past them. Qt cuts places to whole screen pixels and scrolls in the form's pixels, a
// client area ending within a form pixel counting it whole; Windows rounds each to the nearest
// screen pixel, halves away from zero, and scrolls in screen pixels.
TEST_P(ShownFormTest, PlacesThePictureWhereTheWindowOpens) {
    const Case& c = GetParam();
    const ShownForm shown(kForm, c.scale, {c.clientWidth, 400});
    EXPECT_EQ(shown.scrolledX(), c.scrolled);
    EXPECT_EQ(shown.scrolledY(), 0);
    const Rect picture = shown.control("Picture");
    EXPECT_EQ(picture.x, c.picture.x);
    EXPECT_EQ(picture.y, c.picture.y);
    EXPECT_EQ(picture.width, c.picture.width);
    EXPECT_EQ(picture.height, c.picture.height);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ShownFormTest,
    testing::Values(Case{"qt 1", FormScale::qt(1), 1007, 0, {16, 16, 185, 177}},
                    Case{"qt 1", FormScale::qt(1), 1006, 0, {16, 16, 185, 177}},
                    Case{"qt 1", FormScale::qt(1), 1005, 1, {15, 16, 185, 177}},
                    Case{"qt 1", FormScale::qt(1), 1000, 6, {10, 16, 185, 177}},
                    Case{"qt 1", FormScale::qt(1), 999, 6, {10, 16, 185, 177}},
                    Case{"qt 1.5", FormScale::qt(1.5), 1502, 4, {18, 24, 277, 265}},
                    Case{"qt 1.5", FormScale::qt(1.5), 1501, 5, {16, 24, 277, 265}},
                    Case{"qt 2", FormScale::qt(2), 2012, 0, {32, 32, 370, 354}},
                    Case{"qt 2", FormScale::qt(2), 2011, 0, {32, 32, 370, 354}},
                    Case{"qt 2", FormScale::qt(2), 2010, 1, {30, 32, 370, 354}},
                    Case{"96 dpi", FormScale::windows(96), 1000, 6, {10, 16, 185, 177}},
                    Case{"120 dpi", FormScale::windows(120), 1250, 8, {12, 20, 231, 221}},
                    Case{"144 dpi", FormScale::windows(144), 1502, 7, {17, 24, 278, 266}},
                    Case{"144 dpi", FormScale::windows(144), 1509, 0, {24, 24, 278, 266}},
                    Case{"144 dpi", FormScale::windows(144), 1500, 9, {15, 24, 278, 266}},
                    Case{"144 dpi", FormScale::windows(144), 1499, 9, {15, 24, 278, 266}},
                    Case{"192 dpi", FormScale::windows(192), 2006, 6, {26, 32, 370, 354}}));

// A window scrolled elsewhere, as by the wheel or a resize, shows the picture that much further
// left.
TEST(ShownForm, ScrolledToAnotherPositionMovesThePictureByAsMuch) {
    const ShownForm shown = ShownForm(kForm, FormScale::qt(1), {1006, 400}).scrolledTo(3, 2);
    const Rect picture = shown.control("Picture");
    EXPECT_EQ(picture.x, 13);
    EXPECT_EQ(picture.y, 14);
}

struct Move {
    int fromDpi, scrolledX, scrolledY;
    int toDpi, clientWidth, clientHeight;
    int movedX, movedY, pictureX;
};

void PrintTo(const Move& m, std::ostream* out) {
    *out << m.fromDpi << " to " << m.toDpi << " dpi, from " << m.scrolledX << ", " << m.scrolledY;
}

class ShownFormMoveTest : public testing::TestWithParam<Move> {};

// Moved to a screen of another scale, the window keeps showing the same place of the content: its
// scroll position in the new screen's pixels, rounded to the nearest, halves up, and no further
// than the content reaches beyond the client area there, nor before its start.
TEST_P(ShownFormMoveTest, CarriesTheScrollPositionToTheNewScreen) {
    const Move& m = GetParam();
    const ShownForm moved =
        ShownForm(kForm, FormScale::windows(m.fromDpi), {1000, 400})
            .scrolledTo(m.scrolledX, m.scrolledY)
            .movedTo(FormScale::windows(m.toDpi), {m.clientWidth, m.clientHeight});
    EXPECT_EQ(moved.scrolledX(), m.movedX);
    EXPECT_EQ(moved.scrolledY(), m.movedY);
    EXPECT_EQ(moved.control("Picture").x, m.pictureX);
}

INSTANTIATE_TEST_SUITE_P(Screens, ShownFormMoveTest,
                         testing::Values(Move{96, 6, 50, 144, 1500, 450, 9, 75, 15},
                                         Move{144, 7, 0, 96, 1000, 400, 5, 0, 11},
                                         Move{192, 5, 0, 96, 1000, 400, 3, 0, 13},
                                         Move{96, 6, 0, 192, 2010, 800, 2, 0, 30},
                                         Move{96, 6, 50, 144, 1600, 700, 0, 0, 24}));

// The content reaches from its start, as far left of the client area as the window is scrolled,
// to its furthest control; on a screen scaled by 2 twice as far.
TEST(ShownForm, ContentStartsAsFarLeftAsTheWindowIsScrolled) {
    const Rect content = ShownForm(kForm, FormScale::qt(1), {1003, 400}).content();
    EXPECT_EQ(content.x, -3);
    EXPECT_EQ(content.y, 0);
    EXPECT_EQ(content.width, 1006);
    EXPECT_EQ(content.height, 400);
    const Rect scaled = ShownForm(kForm, FormScale::qt(2), {2006, 800}).content();
    EXPECT_EQ(scaled.x, -6);
    EXPECT_EQ(scaled.width, 2012);
}

}  // namespace
