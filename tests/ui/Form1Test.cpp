#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <memory>

#include "ChannelAnalysis.h"
#include "QtPrinting.h"
#include "Resources.h"
#include "TCanvas.h"
#include "Unit1.h"

namespace {

struct StoredPlace {
    const char* name;
    int left, top, width, height;
};

constexpr StoredPlace kControls[] = {
    {"Image1", 10, 16, 185, 177},  {"Image2", 210, 24, 270, 521}, {"Image3", 490, 24, 246, 521},
    {"Image4", 754, 24, 246, 518}, {"Button1", 34, 384, 75, 25},  {"Memo1", 218, 560, 257, 105},
    {"Memo2", 498, 560, 239, 105}, {"Memo3", 754, 560, 223, 97},
};

constexpr int kStoredScrollPosition = 6;

class Form1Window : public testing::Test {
protected:
    // Opens the window with the given outer size. Qt's offscreen platform frames a window with 2
    // pixels on every side, so its client area is 4 pixels smaller each way.
    void show(int width = 1008, int height = 742) {
        form->Width = width;
        form->Height = height;
        form->Show();
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->isVisible() && widget->windowTitle() == "Form1") {
                window = widget;
            }
        }
        ASSERT_NE(window, nullptr);
    }

    template <class Widget = QWidget>
    Widget* control(const char* name) const {
        auto* widget = window->findChild<Widget*>(name);
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    QPoint clientPosition(const char* name) const { return control(name)->mapTo(window, QPoint()); }
    int scrollPosition() const {
        return window->findChild<QScrollArea*>()->horizontalScrollBar()->value();
    }

    std::unique_ptr<TForm1> form = std::make_unique<TForm1>();
    QWidget* window = nullptr;
};

TEST_F(Form1Window, OpensWithTheStoredProperties) {
    show();
    EXPECT_EQ(window->frameGeometry(), QRect(18, 5, 1008, 742)) << "the frame is part of the size";
    EXPECT_EQ(window->size(), QSize(1004, 738));
    EXPECT_EQ(window->windowTitle(), "Form1");
    EXPECT_EQ(control<QPushButton>("Button1")->text(), "Start");
    EXPECT_EQ(window->palette().color(QPalette::Window),
              QApplication::palette().color(QPalette::Button));
    EXPECT_EQ(window->palette().color(QPalette::WindowText),
              QApplication::palette().color(QPalette::WindowText));
    EXPECT_EQ(window->font().pixelSize(), 11);
    EXPECT_EQ(window->font().family(), "MS Sans Serif");
    EXPECT_EQ(window->font().styleHint(), QFont::SansSerif)
        << "stands in where the font is missing";
}

TEST_F(Form1Window, TextBoxesAreEmptyEditableAndInTheirColours) {
    show();
    struct Memo {
        const char* name;
        QColor color;
        const char* text;
    };
    for (const auto& [name, color, text] :
         {Memo{"Memo1", QColor(251, 19, 13), ""}, Memo{"Memo2", QColor(0, 255, 0), "\n"},
          Memo{"Memo3", QColor(0, 128, 255), ""}}) {
        auto* memo = control<QPlainTextEdit>(name);
        EXPECT_EQ(memo->palette().color(QPalette::Base), color) << name;
        EXPECT_EQ(memo->toPlainText(), text) << name;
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
    EXPECT_EQ(order, (QStringList{"Button1", "Memo1", "Memo2", "Memo3"}));
}

struct OuterSize {
    int width, height;
    int scrollPosition;
};

class Form1Scrolling : public Form1Window, public testing::WithParamInterface<OuterSize> {};

// The content reaches 1006 pixels to the right at the stored position of 6; the window opens at
// that position as far as the content lets it, never past its end nor before its start.
TEST_P(Form1Scrolling, OpensAtTheStoredPositionAsFarAsTheContentAllows) {
    const auto [width, height, position] = GetParam();
    show(width, height);
    EXPECT_EQ(scrollPosition(), position);
    for (const auto& [name, left, top, controlWidth, controlHeight] : kControls) {
        EXPECT_EQ(clientPosition(name), QPoint(left + kStoredScrollPosition - position, top))
            << name;
        EXPECT_EQ(control(name)->size(), QSize(controlWidth, controlHeight)) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(ClientSizes, Form1Scrolling,
                         testing::Values(OuterSize{1012, 742, 0}, OuterSize{1010, 742, 0},
                                         OuterSize{1008, 742, 2}, OuterSize{1007, 742, 3},
                                         OuterSize{1004, 742, 6}, OuterSize{800, 742, 6},
                                         OuterSize{800, 400, 6}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

TEST_F(Form1Window, ResizingMovesOnlyTheScrollRange) {
    show(900, 742);
    ASSERT_EQ(scrollPosition(), kStoredScrollPosition);
    ASSERT_EQ(clientPosition("Image4"), QPoint(754, 24));

    // Widening the client area to the content's extent.
    window->resize(1006, 742);
    QApplication::processEvents();
    EXPECT_EQ(scrollPosition(), 0);
    for (const auto& [name, left, top, width, height] : kControls) {
        EXPECT_EQ(clientPosition(name), QPoint(left + kStoredScrollPosition, top)) << name;
        EXPECT_EQ(control(name)->size(), QSize(width, height)) << name;
    }
}

// Turns the wheel by `notches`, towards the user when positive, over the form's content, where
// Qt hands on the wheel that the control under the pointer does not take.
void turnWheel(QWidget* window, int notches, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* content = window->findChild<QScrollArea*>()->viewport();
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
    ASSERT_EQ(horizontal->value(), kStoredScrollPosition);

    turnWheel(window, 1);
    const int notch = vertical->value();
    EXPECT_GT(notch, 0) << "a turn towards the user scrolls down";
    EXPECT_EQ(horizontal->value(), kStoredScrollPosition);
    EXPECT_EQ(clientPosition("Button1"), QPoint(34, 384 - notch)) << "the controls move with it";

    turnWheel(window, 1, Qt::ShiftModifier);
    EXPECT_EQ(vertical->value(), notch) << "with Shift, not down";
    EXPECT_EQ(horizontal->value(), kStoredScrollPosition + notch) << "a notch, not a page";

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
    EXPECT_EQ(clientPosition("Button1"), QPoint(34 + kStoredScrollPosition - opened, 384));
}

// What the window shows of each image: the picture from the control's top-left corner at its own
// size, cut off at the control's edges, the form's background beyond the picture.
void expectImageShown(const QImage& shot, QPoint at, TImage& image, QColor background) {
    const TCanvas& canvas = image.Picture.Bitmap().Canvas();
    for (int y = 0; y < image.Height; ++y) {
        for (int x = 0; x < image.Width; ++x) {
            const TColor pixel = canvas.GetPixel(x, y);
            const QColor expected = pixel == clInvalid
                                        ? background
                                        : QColor(redOf(pixel), greenOf(pixel), blueOf(pixel));
            ASSERT_EQ(shot.pixelColor(at + QPoint(x, y)), expected)
                << image.Name << " at " << x << ", " << y;
        }
    }
}

TEST_F(Form1Window, ImagesShowTheirPicturesCutOffAtTheirEdges) {
    show();
    const QImage shot = window->grab().toImage();
    const QColor background = window->palette().color(QPalette::Window);
    for (TImage* image : {form->Image1, form->Image2, form->Image3, form->Image4}) {
        expectImageShown(shot, clientPosition(image->Name.c_str()), *image, background);
    }
    // Two columns of background beside the source picture, and white plots at the start.
    EXPECT_EQ(shot.pixelColor(clientPosition("Image1") + QPoint(184, 0)), background);
    EXPECT_EQ(shot.pixelColor(clientPosition("Image2") + QPoint(0, 0)), QColor(Qt::white));
}

TEST_F(Form1Window, StartDrawsThePlotsAfterTheClickAndASecondPressChangesNothing) {
    show();
    // The same analysis on fresh copies of the stored pictures is what the window must show.
    TPicture source, red, green, blue;
    source.LoadFromBmp(readBuiltInResource("source.bmp"));
    for (TPicture* plot : {&red, &green, &blue}) {
        plot->LoadFromBmp(readBuiltInResource("plot.bmp"));
    }
    analyseChannels(source.Width(), source.Height(), source, red, green, blue);

    int paints = 0;
    struct PaintCounter : QObject {
        int& paints;
        explicit PaintCounter(int& p) : paints(p) {}
        bool eventFilter(QObject*, QEvent* event) override {
            paints += event->type() == QEvent::Paint;
            return false;
        }
    } counter(paints);
    for (const char* plot : {"Image2", "Image3", "Image4"}) {
        control(plot)->installEventFilter(&counter);
    }

    QTest::mouseClick(control("Button1"), Qt::LeftButton);
    EXPECT_EQ(paints, 0) << "the plots repaint once the click has been handled, not during it";
    for (const auto& [shown, expected] :
         {std::pair{form->Image2, &red}, std::pair{form->Image3, &green},
          std::pair{form->Image4, &blue}}) {
        for (int y = 0; y < expected->Height(); ++y) {
            const auto row = shown->Picture.Bitmap().Row(y);
            const auto want = expected->Bitmap().Row(y);
            ASSERT_TRUE(std::equal(row.begin(), row.end(), want.begin()))
                << shown->Name << " row " << y;
        }
    }

    const QImage first = window->grab().toImage();
    EXPECT_GE(paints, 3);
    expectImageShown(first, clientPosition("Image2"), *form->Image2, {});
    expectImageShown(first, clientPosition("Image3"), *form->Image3, {});
    expectImageShown(first, clientPosition("Image4"), *form->Image4, {});

    QTest::mouseClick(control("Button1"), Qt::LeftButton);
    EXPECT_EQ(window->grab().toImage(), first);
}

}  // namespace
