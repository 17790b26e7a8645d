/*
 * Loads small form texts through `LoadForm` and checks both outcomes: a good text fills the form's
 * members, properties and handler, and a spoiled one ends in a `FormError` whose message is
 * compared. Apart from the test of two images, the tests start from `kGoodForm`, as it stands or
 * with pieces of a copy replaced or cut out, and load the result into a new form. The spoiled
 * lines, number ranges and colours are tables of parameterized tests, so a new case is usually a
 * new row. Changing `kGoodForm` affects all of them, since they find their places in it by exact
 * text and expect its line numbers.
 */
#include <gtest/gtest.h>

#include "BmpFixture.h"
#include "Resources.h"
#include "TButton.h"
#include "TCanvas.h"
#include "TForm.h"
#include "TImage.h"

namespace {

// A form of two members whose built-in files are a 2 × 1 picture and a text file.
class TTestForm : public TForm {
public:
    // Both pointers start out null, so a test that finds them set knows that `load` did it.
    TButton* Button1 = nullptr;
    TImage* Image1 = nullptr;
    // Counts calls of the handler that `load` offers under the name Button1Click.
    int clicks = 0;

    // The names in braces are those the form text has to use, while "test.dfm" and "TTestForm"
    // come back in the messages, as in "test.dfm:1: Test: is a TForm2 in the form file, not a
    // TTestForm". The handler captures `this`, so it may be called only while this form exists at
    // the same address.
    void load(std::string_view text) {
        LoadForm(text, "test.dfm", "TTestForm", {{"Button1", Button1}, {"Image1", Image1}},
                 {{"Button1Click", [this](TObject*) { ++clicks; }}}, readFile);
    }

private:
    // Finds a file by its exact name. Both byte arrays are static because the returned span only
    // views them and would dangle if they ended with the call.
    static std::span<const std::uint8_t> readFile(const std::string& name) {
        // Lime is the left pixel, at (0, 0), and white the right one, at (1, 0).
        static const auto picture =
            BmpFixture{.width = 2, .height = 1, .pixels = {clLime, clWhite}}.bytes();
        // The NotAPicture case expects "file of 5 bytes" in its message, so the length of this
        // text and that message change together.
        static const std::vector<std::uint8_t> text = {'h', 'e', 'l', 'l', 'o'};
        if (name == "pic.bmp") {
            return picture;
        }
        if (name == "text.txt") {
            return text;
        }
        // The MissingPicture case expects this text behind the line and property in a `FormError`,
        // so `LoadForm` has to turn this exception into one and keep its words.
        throw ResourceError("no file '" + name + "' is built into the program");
    }
};

constexpr const char* kGoodForm = R"(object Test: TTestForm
  Caption = 'Test'
  Color = 857083
  object Image1: TImage
    Left = 1
    Top = 2
    Width = 3
    Height = 4
    Picture = 'pic.bmp'
  end
  object Button1: TButton
    Caption = 'Go'
    TabOrder = 5
    OnClick = Button1Click
  end
end
)";

TEST(FormLoad, FillsMembersByNameAndBindsTheHandler) {
    TTestForm form;
    form.load(kGoodForm);
    EXPECT_EQ(form.Name, "Test");
    EXPECT_EQ(form.Caption, "Test");
    // 857083 is 0x0D13FB, which as 0x00BBGGRR is blue 0x0D, green 0x13 and red 0xFB; swapped red
    // and blue would give another number.
    EXPECT_EQ(form.Color, 0x000D13FBu);
    ASSERT_NE(form.Image1, nullptr);
    ASSERT_NE(form.Button1, nullptr);
    EXPECT_EQ(form.Image1->Name, "Image1");
    // Four different numbers, so a value that lands in a neighbour's field is noticed.
    EXPECT_EQ(form.Image1->Left, 1);
    EXPECT_EQ(form.Image1->Top, 2);
    EXPECT_EQ(form.Image1->Width, 3);
    EXPECT_EQ(form.Image1->Height, 4);
    EXPECT_EQ(form.Image1->Picture.Bitmap().Canvas().GetPixel(0, 0), clLime);
    EXPECT_EQ(form.Button1->Caption, "Go");
    EXPECT_EQ(form.Button1->TabOrder, 5);
    // Image1 stands before Button1 in the text, so it has to be the first control. The member
    // points to the very object the form's list holds, not to a copy.
    ASSERT_EQ(form.Controls().size(), 2u);
    EXPECT_EQ(form.Controls()[0].get(), form.Image1);

    // Stops the test here if no handler was bound, before the call below. Calling it directly
    // needs neither a window nor a mouse, and `clicks` then shows that it reached this form.
    ASSERT_TRUE(form.Button1->OnClick);
    form.Button1->OnClick(form.Button1);
    EXPECT_EQ(form.clicks, 1);
}

// Two images showing the same file, read through `readFile`.
class TTwoImagesForm : public TForm {
public:
    TImage* Image1 = nullptr;
    TImage* Image2 = nullptr;

    // The reader is passed in so that the test can count its calls. It is taken by value and moved
    // on, as this function has no further use for it.
    void load(FormReading::ResourceReader readFile) {
        LoadForm(R"(object Test: TTwoImagesForm
  object Image1: TImage
    Picture = 'pic.bmp'
  end
  object Image2: TImage
    Picture = 'pic.bmp'
  end
end
)",
                 "test.dfm", "TTwoImagesForm", {{"Image1", Image1}, {"Image2", Image2}}, {},
                 std::move(readFile));
    }
};

// The file is decoded once, but each control owns its picture, so that drawing into one leaves
// the other as the file has it.
TEST(FormLoad, ControlsShowingOneFileEachOwnTheirPicture) {
    // Has to outlive the load, because the reader below hands out a view of these bytes and not a
    // copy.
    const auto picture = BmpFixture{.width = 2, .height = 1, .pixels = {clLime, clWhite}}.bytes();
    int reads = 0;
    TTwoImagesForm form;
    form.load([&](const std::string&) -> std::span<const std::uint8_t> {
        // The name is ignored, since both images ask for 'pic.bmp'; a second read of the file
        // would make this 2.
        ++reads;
        return picture;
    });
    EXPECT_EQ(reads, 1);
    TCanvas& first = form.Image1->Picture.Bitmap().Canvas();
    TCanvas& second = form.Image2->Picture.Bitmap().Canvas();
    // The right pixel is white in the file, so painting it lime makes a difference that a shared
    // picture would also show in `second`. There it must still be white.
    first.SetPixel(1, 0, clLime);
    EXPECT_EQ(first.GetPixel(1, 0), clLime);
    EXPECT_EQ(second.GetPixel(0, 0), clLime);
    EXPECT_EQ(second.GetPixel(1, 0), clWhite);
}

// Each case spoils one line of the good form; the message names the file, line, object and
// property, and says what is wrong.
struct BadForm {
    // Becomes the end of the test's name, so it has to be unique in the table and made of letters
    // and digits.
    const char* name;
    // Has to occur in `kGoodForm`; its first occurrence is the one replaced.
    const char* replace;
    const char* with;
    // The whole message, compared character by character, not just a part of it.
    const char* message;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// `BadForm`. Without it a failed case would be printed as raw bytes.
void PrintTo(const BadForm& bad, std::ostream* out) {
    *out << bad.name << ": \"" << bad.replace << "\" made \"" << bad.with << "\", refused with \""
         << bad.message << '"';
}

class FormLoadRefusal : public testing::TestWithParam<BadForm> {};

// Makes one replacement in a copy of the good form, loads it and compares the message of the
// `FormError`. An exception of another type is not caught here, so it fails the test too.
TEST_P(FormLoadRefusal, StopsWithOneMessageSayingWhatAndWhere) {
    std::string text = kGoodForm;
    const auto at = text.find(GetParam().replace);
    // Without this stop, a row whose text is no longer in `kGoodForm` would pass `npos` to
    // `replace`, which throws std::out_of_range and hides the real cause.
    ASSERT_NE(at, std::string::npos);
    text.replace(at, std::string(GetParam().replace).size(), GetParam().with);

    TTestForm form;
    try {
        form.load(text);
        // Reached only when the load threw nothing. `FAIL` records the failure and returns, so a
        // form that was wrongly taken cannot pass unnoticed.
        FAIL() << "form was accepted";
    } catch (const FormError& error) {
        EXPECT_STREQ(error.what(), GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    BadForms, FormLoadRefusal,
    testing::Values(
        BadForm{"FormClass", "Test: TTestForm", "Test: TForm2",
                "test.dfm:1: Test: is a TForm2 in the form file, not a TTestForm"},
        BadForm{"UnknownClass", "Image1: TImage", "Image1: TPanel",
                "test.dfm:4: Image1: unknown class TPanel"},
        BadForm{"WrongClass", "Image1: TImage", "Image1: TButton",
                "test.dfm:4: Image1: is a TButton in the form file, but not in the form"},
        BadForm{"UnknownMember", "Image1: TImage", "Image9: TImage",
                "test.dfm:4: Image9: the form has no member of that name"},
        BadForm{"MemberTwice", "object Button1: TButton", "object Image1: TImage",
                "test.dfm:11: Image1: is in the form file twice"},
        BadForm{"UnknownProperty",
                "Picture =", "Pictur =", "test.dfm:9: Image1.Pictur: unknown property"},
        BadForm{"FormProperty", "Caption = 'Test'", "Captoin = 'Test'",
                "test.dfm:2: Test.Captoin: unknown property"},
        BadForm{"WrongKind", "Left = 1", "Left = 'one'",
                "test.dfm:5: Image1.Left: expects a number, not a string"},
        BadForm{"UnknownColour", "Color = 857083", "Color = clPurple",
                "test.dfm:3: Test.Color: unknown colour clPurple"},
        BadForm{"UnknownHandler", "OnClick = Button1Click", "OnClick = Button2Click",
                "test.dfm:14: Button1.OnClick: the form has no handler Button2Click"},
        BadForm{"MissingPicture", "'pic.bmp'", "'gone.bmp'",
                "test.dfm:9: Image1.Picture: no file 'gone.bmp' is built into the program"},
        BadForm{"NotAPicture", "'pic.bmp'", "'text.txt'",
                "test.dfm:9: Image1.Picture: picture 'text.txt' does not load: file of 5 bytes is "
                "shorter than a BMP header (54 bytes)"},
        BadForm{"NestedControl", "    OnClick = Button1Click\n",
                "    OnClick = Button1Click\n    object Memo1: TMemo\n    end\n",
                "test.dfm:15: Memo1: a TButton holds no other controls"},
        BadForm{"Syntax", "Top = 2", "Top == 2", "test.dfm:6: expected a value"},
        // Numbers past their ranges once overflowed the sums and negations made of them.
        BadForm{"LeftTooLarge", "Left = 1", "Left = 2147483647",
                "test.dfm:5: Image1.Left: 2147483647 is out of range (-32768 to 32767)"},
        BadForm{"TopTooSmall", "Top = 2", "Top = -2147483648",
                "test.dfm:6: Image1.Top: -2147483648 is out of range (-32768 to 32767)"},
        BadForm{"WidthTooLarge", "Width = 3", "Width = 2147483647",
                "test.dfm:7: Image1.Width: 2147483647 is out of range (0 to 32767)"},
        BadForm{"NegativeHeight", "Height = 4", "Height = -1",
                "test.dfm:8: Image1.Height: -1 is out of range (0 to 32767)"},
        BadForm{"NegativeTabOrder", "TabOrder = 5", "TabOrder = -1",
                "test.dfm:13: Button1.TabOrder: -1 is out of range (0 to 32767)"},
        BadForm{"FormWidthTooLarge", "Color = 857083", "Color = 857083\n  Width = 40000",
                "test.dfm:4: Test.Width: 40000 is out of range (0 to 32767)"},
        BadForm{"FontHeightTooSmall", "Color = 857083",
                "Color = 857083\n  Font.Height = -2147483648",
                "test.dfm:4: Test.Font.Height: -2147483648 is out of range (-32767 to 32767)"},
        BadForm{"ScrollPositionTooLarge", "Color = 857083",
                "Color = 857083\n  HorzScrollBar.Position = 2147483647",
                "test.dfm:4: Test.HorzScrollBar.Position: 2147483647 is out of range (0 to 32767)"},
        // Colour numbers past 24 bits, among them the desktop's button face as the numbers some
        // writers store for it, were once told only that they are not colours.
        BadForm{"ColourTooLarge", "Color = 857083", "Color = 16777216",
                "test.dfm:3: Test.Color: 16777216 is out of range (0 to 16777215); the desktop's "
                "colours go by name, such as clBtnFace"},
        BadForm{"NegativeColour", "Color = 857083", "Color = -1",
                "test.dfm:3: Test.Color: -1 is out of range (0 to 16777215); the desktop's colours "
                "go by name, such as clBtnFace"},
        BadForm{"ButtonFaceAsUnsignedNumber", "Color = 857083", "Color = 4278190095",
                "test.dfm:3: Test.Color: 4278190095 is out of range (0 to 16777215); the "
                "desktop's colours go by name, such as clBtnFace"},
        BadForm{"ButtonFaceAsSignedNumber", "Color = 857083", "Color = -16777201",
                "test.dfm:3: Test.Color: -16777201 is out of range (0 to 16777215); the desktop's "
                "colours go by name, such as clBtnFace"},
        BadForm{"ButtonFaceWithOldFlag", "Color = 857083", "Color = 2147483663",
                "test.dfm:3: Test.Color: 2147483663 is out of range (0 to 16777215); the "
                "desktop's colours go by name, such as clBtnFace"},
        BadForm{"NoPixelsPerInch", "Color = 857083", "Color = 857083\n  PixelsPerInch = 0",
                "test.dfm:4: Test.PixelsPerInch: 0 is out of range (1 to 32767)"}),
    [](const auto& info) { return info.param.name; });

// Each ranged number is taken at both ends of its range and refused one past either end, with the
// range in the message.
struct RangeEdges {
    const char* name;
    const char* replaced;  // the line of kGoodForm the property goes in place of
    const char* property;  // the property as written before its number
    // Both ends belong to the range; the test derives the refused values from them as `least - 1`
    // and `most + 1`.
    std::int64_t least, most;
};

class FormLoadRange : public testing::TestWithParam<RangeEdges> {};

// For Left this loads -32768 and 32767, which must be taken, and then -32769 and 32768, which must
// be refused.
TEST_P(FormLoadRange, TakesBothEndsAndRefusesOnePastEither) {
    const auto [name, replaced, property, least, most] = GetParam();
    const auto withValue = [&](std::int64_t value) {
        std::string text = kGoodForm;
        const std::string line = std::string(property) + " = " + std::to_string(value);
        // A row that names the Color line is about the form itself: that line stays and the
        // property follows on a line of its own, as in `Color = 857083` and then `Width = 0`.
        // Other rows lose the line they name, so Image1 gets its Left once. The row for Color
        // therefore writes Color twice, and the second one carries the tested value.
        const bool ownLine = std::string(replaced).starts_with("Color");
        text.replace(text.find(replaced), std::string(replaced).size(),
                     ownLine ? std::string(replaced) + "\n  " + line : line);
        return text;
    };
    for (const std::int64_t value : {least, most}) {
        // A new form for each value, so that nothing left by one load can affect the next.
        TTestForm form;
        EXPECT_NO_THROW(form.load(withValue(value))) << property << " = " << value;
    }
    // The ends are written into the expected text from the row, so a range that is enforced
    // correctly but reported wrongly fails as well.
    const std::string range =
        "is out of range (" + std::to_string(least) + " to " + std::to_string(most) + ")";
    for (const std::int64_t value : {least - 1, most + 1}) {
        TTestForm form;
        try {
            form.load(withValue(value));
            ADD_FAILURE() << property << " = " << value << " was accepted";
        } catch (const FormError& error) {
            // Searches for a part of the message, such as "32768 is out of range (-32768 to
            // 32767)", because the place in front differs by row and colours have a hint behind
            // the range.
            EXPECT_NE(std::string(error.what()).find(std::to_string(value) + " " + range),
                      std::string::npos)
                << error.what();
        }
    }
}

// Width and Left appear twice, once for the image and once for the form, told apart by the line
// they replace. Font.Height starts at -32767, one above the lowest Left, and PixelsPerInch at 1,
// so there 0 is the refused value.
INSTANTIATE_TEST_SUITE_P(
    Properties, FormLoadRange,
    testing::Values(RangeEdges{"Left", "Left = 1", "Left", -32768, 32767},
                    RangeEdges{"Top", "Top = 2", "Top", -32768, 32767},
                    RangeEdges{"Width", "Width = 3", "Width", 0, 32767},
                    RangeEdges{"Height", "Height = 4", "Height", 0, 32767},
                    RangeEdges{"TabOrder", "TabOrder = 5", "TabOrder", 0, 32767},
                    RangeEdges{"FormWidth", "Color = 857083", "Width", 0, 32767},
                    RangeEdges{"FormLeft", "Color = 857083", "Left", -32768, 32767},
                    RangeEdges{"FontHeight", "Color = 857083", "Font.Height", -32767, 32767},
                    RangeEdges{"ScrollPosition", "Color = 857083", "HorzScrollBar.Position", 0,
                               32767},
                    RangeEdges{"PixelsPerInch", "Color = 857083", "PixelsPerInch", 1, 32767},
                    RangeEdges{"Color", "Color = 857083", "Color", 0, 16777215},
                    RangeEdges{"FontColor", "Color = 857083", "Font.Color", 0, 16777215}),
    [](const auto& info) { return info.param.name; });

// A colour as the form file writes it and the 0x00BBGGRR value it stands for; the desktop's colours
// are 0xFF000000 with the desktop's index of the colour, 15 the button face and 8 window text.
struct StoredColour {
    // Serves as the test's name too, so a row can hold letters and digits but no minus sign.
    const char* written;
    TColor color;
};

// Prints the colour as written in place of the raw bytes of the struct.
void PrintTo(const StoredColour& colour, std::ostream* out) {
    *out << colour.written;
}

class FormLoadColour : public testing::TestWithParam<StoredColour> {};

TEST_P(FormLoadColour, IsTakenExactlyForTheFormAndItsFont) {
    const auto [written, color] = GetParam();
    std::string text = kGoodForm;
    // Puts two lines in place of one, so a single load tests both properties: for clLime, `Color =
    // clLime` and `Font.Color = clLime`.
    text.replace(text.find("Color = 857083"), std::string("Color = 857083").size(),
                 std::string("Color = ") + written + "\n  Font.Color = " + written);
    TTestForm form;
    form.load(text);
    // A desktop colour must keep its 0xFF000000 mark: clBtnFace stays 0xFF00000F and is not turned
    // into the colour it currently shows as.
    EXPECT_EQ(form.Color, color);
    EXPECT_EQ(form.Font.Color, color);
}

// 255 is pure red and 16711680 pure blue, which catches a swapped byte order; white and lime alone
// would not.
INSTANTIATE_TEST_SUITE_P(
    EndsOfTheRangeAndNames, FormLoadColour,
    testing::Values(StoredColour{"0", 0x00000000}, StoredColour{"16777215", 0x00FFFFFF},
                    StoredColour{"255", 0x000000FF}, StoredColour{"16711680", 0x00FF0000},
                    StoredColour{"clWhite", 0x00FFFFFF}, StoredColour{"clLime", 0x0000FF00},
                    StoredColour{"clBtnFace", 0xFF00000F},
                    StoredColour{"clWindowText", 0xFF000008}),
    [](const auto& info) { return std::string(info.param.written); });

// At the far ends of their ranges the numbers still add up to the content's extent exactly.
TEST(FormLoad, ContentExtentOfTheLargestPlacesAndSizes) {
    std::string text = kGoodForm;
    for (const auto& [from, to] :
         {std::pair{"Left = 1", "Left = 32767"}, std::pair{"Width = 3", "Width = 32767"},
          std::pair{"Top = 2", "Top = 32767"}, std::pair{"Height = 4", "Height = 32767"},
          std::pair{"Color = 857083", "Color = 857083 HorzScrollBar.Position = 32767"}}) {
        // The scroll position follows Color on the same line, so this text also relies on
        // properties being told apart without a line break.
        text.replace(text.find(from), std::string(from).size(), to);
    }
    TTestForm form;
    form.load(text);
    // Left, Width and the horizontal scroll position add up to 32767 + 32767 + 32767 = 98301. No
    // vertical position is set, so the height is Top and Height alone, 65534.
    EXPECT_EQ(form.ContentExtent().Width, 3 * 32767);
    EXPECT_EQ(form.ContentExtent().Height, 2 * 32767);
}

TEST(FormLoad, MemberMissingFromTheFileIsNamed) {
    std::string text = kGoodForm;
    const auto start = text.find("  object Button1");
    // Cuts from Button1's indentation up to the last `end`, which closes the form. Button1's own
    // `end` goes with it, so the text stays well formed and lacks just the member.
    text.erase(start, text.rfind("end") - start);
    TTestForm form;
    try {
        form.load(text);
        FAIL() << "form was accepted";
    } catch (const FormError& error) {
        // A missing member has no line of its own, so the message points to the form's first line.
        EXPECT_STREQ(error.what(), "test.dfm:1: Test: member Button1 is not in the form file");
    }
}

}  // namespace
