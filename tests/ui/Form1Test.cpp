#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QImage>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <QWheelEvent>
#include <algorithm>
#include <cstdlib>
#include <memory>

#include "ExpectedPlots.h"
#include "FormDescription.h"
#include "QtPrinting.h"
#include "ShownForm.h"
#include "ShownWindow.h"
#include "TCanvas.h"
#include "Unit1.h"

namespace {

// Qt's offscreen platform frames a window with 2 pixels on every side.
constexpr int kOffscreenFrame = 2;

// The desktop's colours, each unlike the others, so that a control shown in the wrong one of them
// shows so.
const QColor kButtonFace(201, 190, 180);
const QColor kWindowColor(250, 251, 240);
const QColor kWindowText(40, 20, 90);
const QColor kText(10, 60, 30);

QImage storedPicture(const FormDescription& image) {
    QImage picture(QString(RESOURCES_DIR "/") + QString::fromStdString(image.text("Picture")),
                   "BMP");
    EXPECT_FALSE(picture.isNull()) << image.name;
    return picture.convertToFormat(QImage::Format_RGB32);
}

class Form1Window : public testing::Test {
protected:
    static void SetUpTestSuite() {
        QPalette desktop = QApplication::palette();
        desktop.setColor(QPalette::Button, kButtonFace);
        desktop.setColor(QPalette::Window, kWindowColor);
        desktop.setColor(QPalette::WindowText, kWindowText);
        desktop.setColor(QPalette::Text, kText);
        QApplication::setPalette(desktop);
    }
    static void TearDownTestSuite() { QApplication::setPalette(QPalette()); }

    // Opens the window with the given outer size, the stored one when left out.
    void show(int width = 0, int height = 0) {
        if (width > 0) {
            form->Width = width;
            form->Height = height;
        }
        form->Show();
        window = shownWindow(*form);
        ASSERT_NE(window, nullptr);
    }

    template <class Widget = QWidget>
    Widget* control(const std::string& name) const {
        auto* widget = window->findChild<Widget*>(QString::fromStdString(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    QPoint clientPosition(const std::string& name) const {
        return control(name)->mapTo(window, QPoint());
    }
    int scrollPosition() const {
        return window->findChild<QScrollArea*>()->horizontalScrollBar()->value();
    }

    // Where the window, as large as it is now, shows each control as it opens.
    ShownForm shownForm() const {
        return ShownForm(stored, FormScale::qt(1), {window->width(), window->height()});
    }

    // Every control stands where a window scrolled to `position` shows it, at its stored size.
    void expectControlsAtScrollPosition(int position) const {
        const ShownForm shown = shownForm().scrolledTo(position, 0);
        for (const FormDescription& control : stored.controls) {
            const Rect place = shown.control(control.name);
            EXPECT_EQ(clientPosition(control.name), QPoint(place.x, place.y)) << control.name;
            EXPECT_EQ(this->control(control.name)->size(), QSize(place.width, place.height))
                << control.name;
        }
    }

    QPoint storedPlace(const std::string& name) const {
        const FormDescription& control = stored.control(name);
        return {control.integer("Left"), control.integer("Top")};
    }

    const FormDescription stored = readFormDescription(FORM_FILE);
    const int storedScroll = stored.integer("HorzScrollBar.Position");
    std::unique_ptr<TForm1> form = std::make_unique<TForm1>();
    QWidget* window = nullptr;
};

TEST_F(Form1Window, OpensWithTheStoredProperties) {
    show();
    const int width = stored.integer("Width"), height = stored.integer("Height");
    EXPECT_EQ(window->frameGeometry(),
              QRect(stored.integer("Left"), stored.integer("Top"), width, height))
        << "the frame is part of the size";
    EXPECT_EQ(window->size(), QSize(width - 2 * kOffscreenFrame, height - 2 * kOffscreenFrame));
    EXPECT_EQ(window->windowTitle().toStdString(), stored.text("Caption"));
    EXPECT_EQ(control<QPushButton>("Button1")->text().toStdString(),
              stored.control("Button1").text("Caption"));
    ASSERT_EQ(stored.text("Color"), "clBtnFace");
    EXPECT_EQ(window->palette().color(QPalette::Window), kButtonFace);
    ASSERT_EQ(stored.values.count("Font.Color") ? stored.text("Font.Color") : "", "clWindowText");
    EXPECT_EQ(window->palette().color(QPalette::WindowText), kWindowText);
    EXPECT_EQ(window->palette().color(QPalette::Text), kWindowText)
        << "the text boxes write in the form's font colour";
}

// Every control writes in the form's font, which stands in for a missing face by a sans serif one
// of the stored height in pixels.
TEST_F(Form1Window, EveryControlWritesInTheFormsFont) {
    show();
    const QString family = QString::fromStdString(stored.text("Font.Name"));
    const int pixels = -stored.integer("Font.Height");
    for (const FormDescription& stored : stored.controls) {
        const QFont font = control(stored.name)->font();
        EXPECT_EQ(font.family(), family) << stored.name;
        EXPECT_EQ(font.styleHint(), QFont::SansSerif) << stored.name;
        EXPECT_EQ(QFontInfo(font).pixelSize(), pixels) << stored.name << " as rendered";
    }
}

TEST_F(Form1Window, TextBoxesAreEmptyEditableAndInTheirColours) {
    show();
    for (const FormDescription& stored : stored.controls) {
        if (stored.className != "TMemo") {
            continue;
        }
        const std::string& name = stored.name;
        auto* memo = control<QPlainTextEdit>(name);
        EXPECT_EQ(memo->palette().color(QPalette::Base), fixedColor(stored.text("Color"))) << name;
        QStringList lines;
        if (stored.lists.contains("Lines.Strings")) {
            for (const std::string& line : stored.list("Lines.Strings")) {
                lines << QString::fromStdString(line) + "\n";
            }
        }
        EXPECT_EQ(memo->toPlainText(), lines.join("")) << name;
        EXPECT_FALSE(memo->isReadOnly()) << name;
        EXPECT_EQ(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth) << name;
        EXPECT_TRUE(memo->tabChangesFocus()) << name;
        EXPECT_EQ(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff) << name;
        EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff) << name;
    }
}

TEST_F(Form1Window, TabOrderRunsFromStartThroughTheTextBoxes) {
    show();
    QStringList order;
    QWidget* widget = control("Button1");
    do {
        if (!widget->objectName().isEmpty() && widget->focusPolicy() & Qt::TabFocus) {
            order << widget->objectName();
        }
        widget = widget->nextInFocusChain();
    } while (widget != control("Button1"));
    QStringList want;
    for (const std::string& name : stored.tabOrder()) {
        want << QString::fromStdString(name);
    }
    EXPECT_EQ(order, want);
}

// A client area as wide as the content and then some, or narrower by some pixels; and how tall.
struct ClientSize {
    int widthBeyondContent;
    int height;
};

void PrintTo(const ClientSize& size, std::ostream* out) {
    *out << "content width " << (size.widthBeyondContent < 0 ? "- " : "+ ")
         << std::abs(size.widthBeyondContent) << " x " << size.height;
}

class Form1Scrolling : public Form1Window, public testing::WithParamInterface<ClientSize> {};

// The window opens at the stored position as far as the content lets it, never past its end nor
// before its start.
TEST_P(Form1Scrolling, OpensAtTheStoredPositionAsFarAsTheContentAllows) {
    const auto [beyond, height] = GetParam();
    show(stored.contentWidth() + beyond + 2 * kOffscreenFrame, height + 2 * kOffscreenFrame);
    const int position = shownForm().scrolledX();
    EXPECT_EQ(scrollPosition(), position);
    expectControlsAtScrollPosition(position);
}

INSTANTIATE_TEST_SUITE_P(ClientSizes, Form1Scrolling,
                         testing::Values(ClientSize{2, 738}, ClientSize{0, 738},
                                         ClientSize{-2, 738}, ClientSize{-3, 738},
                                         ClientSize{-6, 738}, ClientSize{-206, 738},
                                         ClientSize{-206, 396}),
                         [](const auto& info) {
                             const int beyond = info.param.widthBeyondContent;
                             return (beyond < 0 ? "narrower" + std::to_string(-beyond)
                                                : "wider" + std::to_string(beyond)) +
                                    "_height" + std::to_string(info.param.height);
                         });

TEST_F(Form1Window, ResizingMovesOnlyTheScrollRange) {
    show(900, 742);
    ASSERT_EQ(scrollPosition(), storedScroll);
    expectControlsAtScrollPosition(storedScroll);

    // Widening the client area to the content's extent.
    window->resize(stored.contentWidth(), 742);
    QApplication::processEvents();
    EXPECT_EQ(scrollPosition(), 0);
    expectControlsAtScrollPosition(0);
}

// Turns the wheel by `notches`, towards the user when positive, over the form's content, where
// Qt hands on the wheel that the control under the pointer does not take.
void turnWheel(QWidget* window, int notches, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* content = window->findChild<QScrollArea*>()->viewport();
    // A spot of bare background, which no control takes the wheel from.
    const QPointF at(8, 300);
    QWheelEvent event(at, content->mapToGlobal(at), QPoint(), QPoint(0, -120 * notches),
                      Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(content, &event);
}

// The wheel moves the content up and down, and sideways with Shift, as far as the scroll bars go
// and no further; where the content fits, it moves nothing.
TEST_F(Form1Window, WheelScrollsTheContentAsFarAsTheScrollBarsGo) {
    show(800, 400);
    auto* area = window->findChild<QScrollArea*>();
    QScrollBar* vertical = area->verticalScrollBar();
    QScrollBar* horizontal = area->horizontalScrollBar();
    ASSERT_GT(vertical->maximum(), 0);
    ASSERT_EQ(horizontal->value(), storedScroll);

    turnWheel(window, 1);
    const int notch = vertical->value();
    EXPECT_GT(notch, 0) << "a turn towards the user scrolls down";
    EXPECT_EQ(horizontal->value(), storedScroll);
    EXPECT_EQ(clientPosition("Button1"), storedPlace("Button1") - QPoint(0, notch))
        << "the controls move with it";

    turnWheel(window, 1, Qt::ShiftModifier);
    EXPECT_EQ(vertical->value(), notch) << "with Shift, not down";
    EXPECT_EQ(horizontal->value(), storedScroll + notch) << "a notch, not a page";

    turnWheel(window, 1000);
    EXPECT_EQ(vertical->value(), vertical->maximum());
    turnWheel(window, -1000);
    EXPECT_EQ(vertical->value(), 0);
    turnWheel(window, -1000, Qt::ShiftModifier);
    EXPECT_EQ(horizontal->value(), 0);
}

// At the stored size the content fits from top to bottom but is 2 pixels too wide, and opens
// scrolled by those 2; the wheel without Shift scrolls only up and down, so it moves nothing.
TEST_F(Form1Window, WheelDoesNotTurnSidewaysWhereTheContentFitsFromTopToBottom) {
    show();
    ASSERT_EQ(window->findChild<QScrollArea*>()->verticalScrollBar()->maximum(), 0);
    const int opened = scrollPosition();
    ASSERT_GT(opened, 0);
    turnWheel(window, -1);
    EXPECT_EQ(scrollPosition(), opened);
    EXPECT_EQ(clientPosition("Button1"), storedPlace("Button1") + QPoint(storedScroll - opened, 0));
}

// What the window shows of each image: the picture from the control's top-left corner at its own
// size, cut off at the control's edges, the form's background beyond the picture. Only the part of
// the control inside the window is on the screenshot.
void expectImageShown(const QImage& shot, QPoint at, const FormDescription& image,
                      const QImage& picture, QColor background) {
    const QRect shown =
        QRect(at, QSize(image.integer("Width"), image.integer("Height"))) & shot.rect();
    for (int y = shown.top() - at.y(); y <= shown.bottom() - at.y(); ++y) {
        for (int x = shown.left() - at.x(); x <= shown.right() - at.x(); ++x) {
            const QColor expected =
                picture.rect().contains(x, y) ? picture.pixelColor(x, y) : background;
            ASSERT_EQ(shot.pixelColor(at + QPoint(x, y)), expected)
                << image.name << " at " << x << ", " << y;
        }
    }
}

// The form is painted in the desktop's button face, which shows where a picture ends.
TEST_F(Form1Window, ImagesShowTheirPicturesCutOffAtTheirEdgesOnTheButtonFace) {
    show();
    const QImage shot = window->grab().toImage();
    for (const std::string name : {"Image1", "Image2", "Image3", "Image4"}) {
        const FormDescription& image = stored.control(name);
        expectImageShown(shot, clientPosition(name), image, storedPicture(image), kButtonFace);
    }
    EXPECT_EQ(shot.pixelColor(clientPosition("Image2")), QColor(Qt::white))
        << "the plots are white at the start";
}

// Paints of the three plots as the event loop delivers them.
class PlotPaints : public QObject {
public:
    explicit PlotPaints(const std::vector<QWidget*>& plots) : plots_(plots) {
        for (QWidget* plot : plots_) {
            plot->installEventFilter(this);
        }
    }

    int count() const { return count_; }
    bool allPainted() const { return int(painted_.size()) == int(plots_.size()); }
    void reset() {
        count_ = 0;
        painted_.clear();
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++count_;
            painted_.insert(watched);
        }
        return false;
    }

private:
    std::vector<QWidget*> plots_;
    int count_ = 0;
    QSet<QObject*> painted_;
};

const std::pair<const char*, ExpectedPlots::Channel> kPlots[] = {{"Image2", ExpectedPlots::Red},
                                                                 {"Image3", ExpectedPlots::Green},
                                                                 {"Image4", ExpectedPlots::Blue}};

// The picture the image control of that name holds is `want`, pixel for pixel.
void expectPictureIs(const TForm1& form, const std::string& name, const QImage& want) {
    const auto control =
        std::ranges::find(form.Controls(), name, [](const auto& control) { return control->Name; });
    ASSERT_NE(control, form.Controls().end()) << name;
    const TBitmap& bitmap = dynamic_cast<const TImage&>(**control).Picture.Bitmap();
    ASSERT_EQ(QSize(bitmap.Width(), bitmap.Height()), want.size()) << name;
    for (int y = 0; y < bitmap.Height(); ++y) {
        const auto row = bitmap.Row(y);
        for (int x = 0; x < bitmap.Width(); ++x) {
            const std::uint8_t* bgr = &row[std::size_t(x) * TBitmap::kBytesPerPixel];
            ASSERT_EQ(QColor(bgr[2], bgr[1], bgr[0]), want.pixelColor(x, y))
                << name << " at " << x << ", " << y;
        }
    }
}

// The plot pictures hold the bars worked out on their own, on the blank plot.
void expectPlotsDrawn(const TForm1& form, const FormDescription& stored,
                      const ExpectedPlots& expected) {
    for (const auto& [name, channel] : kPlots) {
        expectPictureIs(form, name, expected.plot(channel, storedPicture(stored.control(name))));
    }
}

// A form read lets go of the built-in files it was read from; a second one read in the same run
// reads them again and holds the same pictures.
TEST_F(Form1Window, ASecondFormReadsTheBuiltInPicturesAgain) {
    const TForm1 second;
    for (const std::string name : {"Image1", "Image2", "Image3", "Image4"}) {
        expectPictureIs(second, name, storedPicture(stored.control(name)));
    }
}

ExpectedPlots expectedForStoredSource(const FormDescription& stored) {
    return ExpectedPlots(storedPicture(stored.control("Image1")));
}

// A few bars of the stored source picture written out, so that the plain count the plots are
// checked against is checked too: full height, capped from above 499, and short ones.
TEST(StoredSourcePlots, KnownBarsHaveTheirHeights) {
    struct KnownBar {
        ExpectedPlots::Channel channel;
        int value, count, top;
    };
    const ExpectedPlots expected = expectedForStoredSource(readFormDescription(FORM_FILE));
    for (const auto& [channel, value, count, top] :
         {KnownBar{ExpectedPlots::Red, 0, 3194, 0}, KnownBar{ExpectedPlots::Red, 1, 308, 191},
          KnownBar{ExpectedPlots::Red, 255, 143, 356}, KnownBar{ExpectedPlots::Green, 1, 489, 10},
          KnownBar{ExpectedPlots::Green, 245, 7, 492}, KnownBar{ExpectedPlots::Blue, 1, 647, 0},
          KnownBar{ExpectedPlots::Blue, 100, 66, 433}}) {
        EXPECT_EQ(expected.count(channel, value), count) << "channel " << channel << " " << value;
        EXPECT_EQ(expected.barTop(channel, value), top) << "channel " << channel << " " << value;
    }
}

// The plots change inside the click but reach the screen only from the event loop, once the
// handler has returned; a second press draws the very same.
TEST_F(Form1Window, StartDrawsThePlotsAfterTheClickAndASecondPressChangesNothing) {
    show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    PlotPaints paints({control("Image2"), control("Image3"), control("Image4")});
    // Exposed, a window can paint at once; settled, the paints of its opening are over, so that a
    // paint now can only be the click's.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        paints.reset();
        QTest::qWait(50);
        return paints.count() == 0;
    }));

    QTest::mouseClick(control("Button1"), Qt::LeftButton);
    EXPECT_EQ(paints.count(), 0)
        << "the plots repaint once the click has been handled, not during it";
    const ExpectedPlots expected = expectedForStoredSource(stored);
    expectPlotsDrawn(*form, stored, expected);
    EXPECT_TRUE(QTest::qWaitFor([&] { return paints.allPainted(); }))
        << "the event loop repaints every plot after the click";

    const QImage first = window->grab().toImage();
    for (const auto& [name, channel] : kPlots) {
        const FormDescription& image = stored.control(name);
        expectImageShown(first, clientPosition(name), image,
                         expected.plot(channel, storedPicture(image)), kButtonFace);
    }

    QTest::mouseClick(control("Button1"), Qt::LeftButton);
    EXPECT_EQ(window->grab().toImage(), first);
}

}  // namespace
