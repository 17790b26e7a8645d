/*
 * Checks one table of expected values against two readings of the form: the form file as
 * readFormDescription gives it, and a TForm1 as its constructor leaves it. The constants and
 * storedControls() are shared by both tests, so a deliberate change to the form has to be entered
 * here too. Each test compares the form's own values, then the number of controls, then walks the
 * controls by index, so the order of the rows counts as much as their contents.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <optional>
#include <string>
#include <vector>

#include "FormDescription.h"
#include "QtPrinting.h"
#include "TButton.h"
#include "TMemo.h"
#include "Unit1.h"

namespace {

// The stored form, written out once. Every other test reads the form file for what it expects;
// this table pins both that file and the reader they read it with, and the program's own reading of
// its built-in copy.
struct StoredControl {
    // One row type serves images, buttons and text boxes alike: what a control does not have is
    // left as an empty string, list or optional.
    const char* name;
    const char* className;
    int left, top, width, height;
    // Empty when the form file gives the control no Color. The file test then requires the
    // property to be absent, so a colour added there fails until it is entered here.
    std::optional<QColor> color;
    const char* caption;
    const char* picture;
    // No lines and one empty line are different values: Memo2 has {""}, a list of one empty
    // string, while {} equals only a list without elements.
    std::vector<std::string> lines;
    // An optional keeps a missing tab order apart from position 0, which Button1 holds; the images
    // have none.
    std::optional<int> tabOrder;
    const char* accessibleName;
    const char* accessibleDescription;
};

constexpr int kWindowLeft = 18, kWindowTop = 5, kWindowWidth = 1008, kWindowHeight = 742;
constexpr int kScrollPosition = 6;
constexpr const char* kTitle = "Form1";
constexpr const char* kFormColor = "clBtnFace";
constexpr const char* kFontName = "MS Sans Serif";
constexpr int kFontHeight = -11;
constexpr int kPixelsPerInch = 96;

// Rows stand in the order of the form's controls, because both tests pair row i with control i.
// The table is built on the first call and lives until the program ends, so references to its rows
// stay valid.
const std::vector<StoredControl>& storedControls() {
    static const std::vector<StoredControl> controls = {
        {"Image1",
         "TImage",
         10,
         16,
         185,
         177,
         {},
         "",
         "source.bmp",
         {},
         {},
         "Source picture",
         "The colour photograph whose red, green and blue values are counted"},
        {"Image2",
         "TImage",
         210,
         24,
         270,
         521,
         {},
         "",
         "plot.bmp",
         {},
         {},
         "Red histogram",
         "Bar chart of how many pixels have each red value from 0 to 255"},
        {"Image3",
         "TImage",
         490,
         24,
         246,
         521,
         {},
         "",
         "plot.bmp",
         {},
         {},
         "Green histogram",
         "Bar chart of how many pixels have each green value from 0 to 255"},
        {"Image4",
         "TImage",
         754,
         24,
         246,
         518,
         {},
         "",
         "plot.bmp",
         {},
         {},
         "Blue histogram",
         "Bar chart of how many pixels have each blue value from 0 to 255"},
        {"Button1",
         "TButton",
         34,
         384,
         75,
         25,
         {},
         "Start",
         "",
         {},
         0,
         "",
         "Counts the picture's colours and draws the three histograms"},
        {"Memo1",
         "TMemo",
         218,
         560,
         257,
         105,
         QColor(251, 19, 13),
         "",
         "",
         {},
         1,
         "Red notes",
         "Space for notes on the red histogram"},
        {"Memo2",
         "TMemo",
         498,
         560,
         239,
         105,
         QColor(0, 255, 0),
         "",
         "",
         {""},
         2,
         "Green notes",
         "Space for notes on the green histogram"},
        {"Memo3",
         "TMemo",
         754,
         560,
         223,
         97,
         QColor(0, 128, 255),
         "",
         "",
         {},
         3,
         "Blue notes",
         "Space for notes on the blue histogram"},
    };
    return controls;
}

// Asks has() first, so text() is called only for a property that is there. A missing property and
// one stored as empty text give the same result, which is why an empty string in the table accepts
// either.
std::string valueOr(const FormDescription& object, const std::string& property) {
    return object.has(property) ? object.text(property) : "";
}

TEST(StoredForm, FormFileHoldsTheStoredValues) {
    const FormDescription form = readFormDescription(FORM_FILE);
    EXPECT_EQ(form.name, "Form1");
    EXPECT_EQ(form.className, "TForm1");
    EXPECT_EQ(form.integer("Left"), kWindowLeft);
    EXPECT_EQ(form.integer("Top"), kWindowTop);
    EXPECT_EQ(form.integer("Width"), kWindowWidth);
    EXPECT_EQ(form.integer("Height"), kWindowHeight);
    EXPECT_EQ(form.integer("HorzScrollBar.Position"), kScrollPosition);
    EXPECT_EQ(form.text("Caption"), kTitle);
    EXPECT_EQ(form.text("Color"), kFormColor);
    EXPECT_EQ(form.text("Font.Name"), kFontName);
    EXPECT_EQ(form.integer("Font.Height"), kFontHeight);
    EXPECT_EQ(form.integer("PixelsPerInch"), kPixelsPerInch);

    // A differing count ends the test here, since the loop would otherwise index past the end of a
    // shorter control list.
    ASSERT_EQ(form.controls.size(), storedControls().size());
    for (std::size_t i = 0; i < storedControls().size(); ++i) {
        const StoredControl& want = storedControls()[i];
        const FormDescription& control = form.controls[i];
        EXPECT_EQ(control.name, want.name);
        EXPECT_EQ(control.className, want.className) << want.name;
        EXPECT_EQ(control.integer("Left"), want.left) << want.name;
        EXPECT_EQ(control.integer("Top"), want.top) << want.name;
        EXPECT_EQ(control.integer("Width"), want.width) << want.name;
        EXPECT_EQ(control.integer("Height"), want.height) << want.name;
        if (want.color) {
            EXPECT_EQ(fixedColor(control.text("Color")), *want.color) << want.name;
        } else {
            EXPECT_FALSE(control.has("Color")) << want.name;
        }
        EXPECT_EQ(valueOr(control, "Caption"), want.caption) << want.name;
        EXPECT_EQ(valueOr(control, "Picture"), want.picture) << want.name;
        EXPECT_EQ(control.lists.contains("Lines.Strings") ? control.list("Lines.Strings")
                                                          : std::vector<std::string>{},
                  want.lines)
            << want.name;
        // The property is looked for before it is read, so a control without one yields an empty
        // optional rather than a number that could pass for a position.
        EXPECT_EQ(
            control.has("TabOrder") ? std::optional(control.integer("TabOrder")) : std::nullopt,
            want.tabOrder)
            << want.name;
        EXPECT_EQ(valueOr(control, "AccessibleName"), want.accessibleName) << want.name;
        EXPECT_EQ(valueOr(control, "AccessibleDescription"), want.accessibleDescription)
            << want.name;
    }
}

// TColor holds red in its lowest byte, then green, then blue, the reverse of the usual RRGGBB
// notation: 0x0D13FB gives 0xFB, 0x13 and 0x0D, which is Memo1's QColor(251, 19, 13). Bits above
// the low 24 are dropped.
QColor rgb(TColor color) {
    return QColor(int(color & 0xFF), int(color >> 8 & 0xFF), int(color >> 16 & 0xFF));
}

// The program reads its built-in copy of the same file into the same values.
TEST(StoredForm, ProgramReadsTheStoredValues) {
    // The form is constructed but not shown, so these are the values it holds before Show is
    // called.
    const TForm1 form;
    EXPECT_EQ(form.Name, "Form1");
    EXPECT_EQ(form.Left, kWindowLeft);
    EXPECT_EQ(form.Top, kWindowTop);
    EXPECT_EQ(form.Width, kWindowWidth);
    EXPECT_EQ(form.Height, kWindowHeight);
    EXPECT_EQ(form.HorzScrollPosition, kScrollPosition);
    EXPECT_EQ(form.Caption, kTitle);
    // The file test compares the colour's name as text; here the form must hold the constant of
    // that name.
    EXPECT_EQ(form.Color, clBtnFace);
    EXPECT_EQ(form.Font.Name, kFontName);
    EXPECT_EQ(form.Font.Height, kFontHeight);
    EXPECT_EQ(form.PixelsPerInch, kPixelsPerInch);

    ASSERT_EQ(form.Controls().size(), storedControls().size());
    for (std::size_t i = 0; i < storedControls().size(); ++i) {
        const StoredControl& want = storedControls()[i];
        const TControl& control = *form.Controls()[i];
        EXPECT_EQ(control.Name, want.name);
        EXPECT_EQ(control.Left, want.left) << want.name;
        EXPECT_EQ(control.Top, want.top) << want.name;
        EXPECT_EQ(control.Width, want.width) << want.name;
        EXPECT_EQ(control.Height, want.height) << want.name;
        EXPECT_EQ(control.AccessibleName, want.accessibleName) << want.name;
        EXPECT_EQ(control.AccessibleDescription, want.accessibleDescription) << want.name;
        // The casts choose the checks by the control's real type. A windowed control must have a
        // tab order in its row, because an optional holding a number never equals an empty one.
        if (const auto* winControl = dynamic_cast<const TWinControl*>(&control)) {
            EXPECT_EQ(std::optional(winControl->TabOrder), want.tabOrder) << want.name;
        }
        if (const auto* button = dynamic_cast<const TButton*>(&control)) {
            EXPECT_EQ(button->Caption, want.caption);
        }
        if (const auto* memo = dynamic_cast<const TMemo*>(&control)) {
            // A plain QColor compared with an empty optional is unequal, so each text box needs a
            // colour in its row.
            EXPECT_EQ(rgb(memo->Color), want.color) << want.name;
            EXPECT_EQ(memo->Lines, want.lines) << want.name;
        }
    }
}

}  // namespace
