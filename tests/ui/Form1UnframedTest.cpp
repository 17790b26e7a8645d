#include <gtest/gtest.h>

#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>

#include "QtPrinting.h"
#include "ShownWindow.h"
#include "Unit1.h"

namespace {

// Run on an X server with no window manager, so the window is never framed and has to open at the
// stored scroll position as it is shown.
TEST(Form1Unframed, OpensAtTheStoredScrollPositionAsFarAsTheContentAllows) {
    // Unit1.dfm's content is 1006 pixels wide and stored scrolled by 6.
    struct Opening {
        int width;
        int position;
    };
    for (const auto [width, position] : {Opening{1004, 2}, Opening{1000, 6}, Opening{800, 6}}) {
        TForm1 form;
        form.Width = width;
        form.Show();
        QWidget* window = shownWindow(form);
        ASSERT_NE(window, nullptr);
        ASSERT_EQ(window->frameGeometry().size(), window->size()) << "the window is framed";
        EXPECT_EQ(window->width(), width);
        EXPECT_EQ(window->findChild<QScrollArea*>()->horizontalScrollBar()->value(), position)
            << "opened " << width << " pixels wide";
    }
}

}  // namespace
