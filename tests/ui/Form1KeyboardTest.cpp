#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <memory>

#include "ChannelAnalysis.h"
#include "QtPrinting.h"
#include "ShownWindow.h"
#include "TCanvas.h"
#include "Unit1.h"

namespace {

class Form1Keyboard : public testing::Test {
protected:
    void SetUp() override {
        form->Show();
        window = shownWindow(*form);
        ASSERT_NE(window, nullptr);
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }

    QString focused() const {
        QWidget* widget = QApplication::focusWidget();
        return widget ? widget->objectName() : QString();
    }

    void press(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }

    bool plotsDrawn() const {
        return form->Image2->Picture.Bitmap().Canvas().GetPixel(0, 499) == kRedBar;
    }

    std::unique_ptr<TForm1> form = std::make_unique<TForm1>();
    QWidget* window = nullptr;
};

TEST_F(Form1Keyboard, TabWalksTheTabOrderBothWays) {
    EXPECT_EQ(focused(), "Button1") << "focus starts on Start";
    QStringList forward, backward;
    for (int i = 0; i < 4; ++i) {
        press(Qt::Key_Tab);
        forward << focused();
    }
    for (int i = 0; i < 4; ++i) {
        press(Qt::Key_Backtab);
        backward << focused();
    }
    EXPECT_EQ(forward, (QStringList{"Memo1", "Memo2", "Memo3", "Button1"}));
    EXPECT_EQ(backward, (QStringList{"Memo3", "Memo2", "Memo1", "Button1"}));
}

struct NamedKey {
    Qt::Key key;
    const char* name;
};

void PrintTo(const NamedKey& key, std::ostream* out) {
    *out << key.name;
}

class Form1Pressing : public Form1Keyboard, public testing::WithParamInterface<NamedKey> {};

TEST_P(Form1Pressing, KeyPressesStartWhileItHasTheFocus) {
    ASSERT_EQ(focused(), "Button1");
    ASSERT_FALSE(plotsDrawn());
    press(GetParam().key);
    EXPECT_TRUE(plotsDrawn());
}

INSTANTIATE_TEST_SUITE_P(Keys, Form1Pressing,
                         testing::Values(NamedKey{Qt::Key_Space, "Space"},
                                         NamedKey{Qt::Key_Return, "Return"},
                                         NamedKey{Qt::Key_Enter, "Enter"}),
                         [](const auto& info) { return info.param.name; });

TEST_F(Form1Keyboard, EnterInATextBoxStartsANewLineAndPressesNothing) {
    press(Qt::Key_Tab);
    ASSERT_EQ(focused(), "Memo1");
    QTest::keyClicks(QApplication::focusWidget(), "red");
    press(Qt::Key_Return);
    QTest::keyClicks(QApplication::focusWidget(), "notes");
    EXPECT_EQ(window->findChild<QPlainTextEdit*>("Memo1")->toPlainText(), "red\nnotes");
    EXPECT_FALSE(plotsDrawn());
}

TEST_F(Form1Keyboard, EveryControlTellsAScreenReaderWhatItIs) {
    struct Announced {
        const char* control;
        QAccessible::Role role;
        const char* name;
    };
    for (const auto& [control, role, name] :
         {Announced{"Button1", QAccessible::Button, "Start"},
          Announced{"Image1", QAccessible::Graphic, "Source picture"},
          Announced{"Image2", QAccessible::Graphic, "Red histogram"},
          Announced{"Image3", QAccessible::Graphic, "Green histogram"},
          Announced{"Image4", QAccessible::Graphic, "Blue histogram"},
          Announced{"Memo1", QAccessible::EditableText, "Red notes"},
          Announced{"Memo2", QAccessible::EditableText, "Green notes"},
          Announced{"Memo3", QAccessible::EditableText, "Blue notes"}}) {
        QAccessibleInterface* accessible =
            QAccessible::queryAccessibleInterface(window->findChild<QWidget*>(control));
        ASSERT_NE(accessible, nullptr) << control;
        EXPECT_EQ(accessible->role(), role) << control;
        EXPECT_EQ(accessible->text(QAccessible::Name), name) << control;
        EXPECT_FALSE(accessible->text(QAccessible::Description).isEmpty()) << control;
    }
}

// Screen readers look for the window as a frame named by its title; between it and the controls
// stands one container, each side naming the other, so that a walk up and a walk down agree.
TEST_F(Form1Keyboard, TheWindowIsAFrameWithOneContainerHoldingTheControls) {
    QAccessibleInterface* frame = QAccessible::queryAccessibleInterface(window);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->role(), QAccessible::Window);
    EXPECT_EQ(frame->text(QAccessible::Name), "Form1");
    ASSERT_EQ(frame->childCount(), 1);
    QAccessibleInterface* content = frame->child(0);
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->role(), QAccessible::Client);
    EXPECT_EQ(content->parent(), frame);
    EXPECT_EQ(frame->indexOfChild(content), 0);
    EXPECT_EQ(content->childCount(), 8);
    for (const char* control :
         {"Button1", "Image1", "Image2", "Image3", "Image4", "Memo1", "Memo2", "Memo3"}) {
        QAccessibleInterface* accessible =
            QAccessible::queryAccessibleInterface(window->findChild<QWidget*>(control));
        ASSERT_NE(accessible, nullptr) << control;
        EXPECT_EQ(accessible->parent(), content) << control;
        EXPECT_GE(content->indexOfChild(accessible), 0) << control;
    }
}

}  // namespace
