/*
 * Drives the shown form with simulated keys and checks where the focus goes, what the text box
 * holds, whether the plots are painted and what the accessibility interfaces report. The base
 * fixture shows and activates a new form before each test body, because keys are sent to whatever
 * widget has the focus at that moment. Expected tab order, names, descriptions and parentage come
 * from the form file, while Button1, Memo1 and Image2 are named outright. Pasting and copying go
 * through the application's one clipboard, so a test must account for what an earlier step left
 * there.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QTest>
#include <algorithm>
#include <memory>

#include "ExpectedPlots.h"
#include "FormDescription.h"
#include "QtPrinting.h"
#include "ShownWindow.h"
#include "TCanvas.h"
#include "Unit1.h"

namespace {

class Form1Keyboard : public testing::Test {
protected:
    // Showing comes first, as the search for the window passes over hidden ones. Activation is
    // then waited for: without an active window the application has no focus widget to send keys
    // to. A fatal failure here keeps the test body from running.
    void SetUp() override {
        form->Show();
        window = shownWindow(*form);
        ASSERT_NE(window, nullptr);
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }

    // Empty when nothing has the focus, so a lost focus shows as a failed comparison, not a null
    // dereference.
    QString focused() const {
        QWidget* widget = QApplication::focusWidget();
        return widget ? widget->objectName() : QString();
    }

    // The focus widget is looked up anew for every key, so after a Tab the next key goes to the
    // control just reached. Some widget must have the focus.
    void press(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }

    // One pixel stands for the whole drawing: column 0, row 499 of Image2's bitmap has the red
    // bar's colour once the plots are there. It is read from the picture itself, not from the
    // screen.
    bool plotsDrawn() const {
        const TColor bottomLeft = form->Image2->Picture.Bitmap().Canvas().GetPixel(0, 499);
        return QColor(redOf(bottomLeft), greenOf(bottomLeft), blueOf(bottomLeft)) ==
               ExpectedPlots::barColor(ExpectedPlots::Red);
    }

    std::unique_ptr<TForm1> form = std::make_unique<TForm1>();
    // Found by SetUp, null until then; the fixture doesn't delete it.
    QWidget* window = nullptr;
};

TEST_F(Form1Keyboard, TabWalksTheTabOrderBothWays) {
    QStringList order;
    for (const std::string& name : readFormDescription(FORM_FILE).tabOrder()) {
        order << QString::fromStdString(name);
    }
    // The calls to front() below need at least one entry.
    ASSERT_FALSE(order.isEmpty());
    EXPECT_EQ(focused(), order.front()) << "focus starts on the first in the tab order";
    QStringList forward, backward;
    // As many presses as there are stops bring the focus round to where it began, so the second
    // loop starts from the first stop again. With stops A, B, C, Tab gives B, C, A and Backtab
    // then gives C, B, A.
    for (int i = 0; i < order.size(); ++i) {
        press(Qt::Key_Tab);
        forward << focused();
    }
    for (int i = 0; i < order.size(); ++i) {
        press(Qt::Key_Backtab);
        backward << focused();
    }
    EXPECT_EQ(forward, order.mid(1) << order.front());
    EXPECT_EQ(backward, QStringList(order.rbegin(), order.rend()));
}

struct NamedKey {
    Qt::Key key;
    const char* name;
};

// GoogleTest finds this overload by the argument's type and prints the key's name in place of the
// struct's bytes.
void PrintTo(const NamedKey& key, std::ostream* out) {
    *out << key.name;
}

// Form1Keyboard is already a testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class Form1Pressing : public Form1Keyboard, public testing::WithParamInterface<NamedKey> {};

TEST_P(Form1Pressing, KeyPressesStartWhileItHasTheFocus) {
    ASSERT_EQ(focused(), "Button1");
    // Without this, plots already drawn before the key would let the test pass.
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

// A screen reader reads a box only up to its first NUL, so a paste keeps none.
TEST_F(Form1Keyboard, APasteLeavesOutNulCharacters) {
    press(Qt::Key_Tab);
    ASSERT_EQ(focused(), "Memo1");
    // The NULs are joined on as single characters, since a plain literal would end at the first.
    // They stand inside a line, doubled before a line break, and at the very end.
    const QString pasted = QStringLiteral("red") + QChar(u'\0') + "green" + QChar(u'\0') +
                           QChar(u'\0') + "\nblue" + QChar(u'\0');
    QApplication::clipboard()->setText(pasted);
    // Shows that the clipboard itself keeps the NULs, so their absence below is the box's doing.
    ASSERT_EQ(QApplication::clipboard()->text(), pasted);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(window->findChild<QPlainTextEdit*>("Memo1")->toPlainText(), "redgreen\nblue");
    QAccessibleTextInterface* read =
        QAccessible::queryAccessibleInterface(QApplication::focusWidget())->textInterface();
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->text(0, read->characterCount()), "redgreen\nblue");
}

// Qt lays out a line again after each key, in time that grows with its length, so the box keeps
// long lines in pieces: whatever is done to them, the box gives back the text as typed and pasted.
class Form1LongLines : public Form1Keyboard {
protected:
    // The base part must run first: it gives the window the focus that Tab then moves on to Memo1.
    void SetUp() override {
        Form1Keyboard::SetUp();
        press(Qt::Key_Tab);
        ASSERT_EQ(focused(), "Memo1");
    }

    void keys(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, int times = 1) {
        for (int i = 0; i < times; ++i) {
            QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        }
    }

    void paste(const QString& text) {
        QApplication::clipboard()->setText(text);
        keys(Qt::Key_V, Qt::ControlModifier);
    }

    // What the box gives a copy of its whole text.
    QString copiedWhole() {
        // Emptied first, so that a copy that does nothing yields an empty text and not the earlier
        // paste, which might equal the expected one. Afterwards the whole text stays selected, and
        // a typed key would replace it.
        QApplication::clipboard()->clear();
        keys(Qt::Key_A, Qt::ControlModifier);
        keys(Qt::Key_C, Qt::ControlModifier);
        return QApplication::clipboard()->text();
    }

    // Long texts are told by their lengths and where they first differ.
    static testing::AssertionResult same(const QString& got, const QString& want) {
        if (got == want) {
            return testing::AssertionSuccess();
        }
        // The search stops at the end of the shorter text: for "red" against "redder" it reports
        // 3.
        const auto differs = std::mismatch(got.begin(), got.end(), want.begin(), want.end());
        return testing::AssertionFailure()
               << "got " << got.size() << " characters, not " << want.size()
               << ", first differing at " << (differs.first - got.begin());
    }

    // Lines of 100 000 characters: one of words, one with no place to wrap at.
    const QString words = QStringLiteral("red green blue ").repeated(6667).left(100000);
    // Ten characters 10 000 times need no cut; the fifteen above, 6667 times, make 100 005 and
    // lose five.
    const QString letters = QStringLiteral("abcdefghij").repeated(10000);
};

TEST_F(Form1LongLines, PastedLinesComeBackWhole) {
    // The CR LF is expected back as a plain LF, and the typed "!" shows that the caret ends up
    // after the pasted text.
    paste(words + "\n" + letters + "\r\nend");
    QTest::keyClicks(QApplication::focusWidget(), "!");
    EXPECT_TRUE(same(copiedWhole(), words + "\n" + letters + "\nend!"));
}

TEST_F(Form1LongLines, EnterAtTheEndOfALongLineStartsOneNewLine) {
    paste(letters);
    press(Qt::Key_Return);
    QTest::keyClicks(QApplication::focusWidget(), "x");
    EXPECT_TRUE(same(copiedWhole(), letters + "\nx"));
}

TEST_F(Form1LongLines, LinesPastedIntoALongLineAreLinesOfTheirOwn) {
    paste(words);
    // Puts the caret three characters before the end, so "one" joins the long line's first part
    // and the last three characters become a line of their own after "two".
    keys(Qt::Key_Left, Qt::NoModifier, 3);
    paste("one\ntwo\n");
    EXPECT_TRUE(same(copiedWhole(), words.chopped(3) + "one\ntwo\n" + words.right(3)));
}

TEST_F(Form1LongLines, APasteUndoneAndRedoneComesBackWhole) {
    paste(letters + "\n" + words);
    keys(Qt::Key_Z, Qt::ControlModifier);
    // A single undo must take back the entire paste, however many pieces the box made of it.
    EXPECT_EQ(window->findChild<QPlainTextEdit*>("Memo1")->toPlainText(), "");
    keys(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(same(copiedWhole(), letters + "\n" + words));
}

TEST_F(Form1LongLines, APartOfALongLineIsCopiedAsItIs) {
    paste(words);
    keys(Qt::Key_Home, Qt::ControlModifier);
    keys(Qt::Key_Right, Qt::NoModifier, 3);
    keys(Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
    keys(Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(same(QApplication::clipboard()->text(), words.mid(3)));
    // Without Shift this drops the selection before the caret moves four back. The second copy is
    // 99 996 characters and the first 99 997, so a stale clipboard could not pass for it.
    keys(Qt::Key_End, Qt::ControlModifier);
    keys(Qt::Key_Left, Qt::NoModifier, 4);
    keys(Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier);
    keys(Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(same(QApplication::clipboard()->text(), words.chopped(4)));
}

// Each control by the name and description its form file stores, one with no name of its own by
// its caption.
TEST_F(Form1Keyboard, EveryControlTellsAScreenReaderWhatItIs) {
    // A control of a class not listed here makes at() throw, which fails the test.
    const std::map<std::string, QAccessible::Role> roles = {{"TButton", QAccessible::Button},
                                                            {"TImage", QAccessible::Graphic},
                                                            {"TMemo", QAccessible::EditableText}};
    for (const FormDescription& stored : readFormDescription(FORM_FILE).controls) {
        const std::string& control = stored.name;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(
            window->findChild<QWidget*>(QString::fromStdString(control)));
        ASSERT_NE(accessible, nullptr) << control;
        EXPECT_EQ(accessible->role(), roles.at(stored.className)) << control;
        EXPECT_EQ(accessible->text(QAccessible::Name).toStdString(),
                  stored.text(stored.has("AccessibleName") ? "AccessibleName" : "Caption"))
            << control;
        EXPECT_EQ(accessible->text(QAccessible::Description).toStdString(),
                  stored.text("AccessibleDescription"))
            << control;
    }
}

// Screen readers look for the window as a frame named by its title; between it and the controls
// stands one container, each side naming the other, so that a walk up and a walk down agree.
TEST_F(Form1Keyboard, TheWindowIsAFrameWithOneContainerHoldingTheControls) {
    QAccessibleInterface* frame = QAccessible::queryAccessibleInterface(window);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->role(), QAccessible::Window);
    EXPECT_EQ(frame->text(QAccessible::Name).toStdString(),
              readFormDescription(FORM_FILE).text("Caption"));
    ASSERT_EQ(frame->childCount(), 1);
    QAccessibleInterface* content = frame->child(0);
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->role(), QAccessible::Client);
    EXPECT_EQ(content->parent(), frame);
    EXPECT_EQ(frame->indexOfChild(content), 0);
    const FormDescription stored = readFormDescription(FORM_FILE);
    // The equal count, together with the parent check on each stored control, leaves no room for a
    // further child beside them.
    EXPECT_EQ(content->childCount(), int(stored.controls.size()));
    for (const FormDescription& control : stored.controls) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(
            window->findChild<QWidget*>(QString::fromStdString(control.name)));
        ASSERT_NE(accessible, nullptr) << control.name;
        EXPECT_EQ(accessible->parent(), content) << control.name;
        // indexOfChild gives -1 for an interface that is not a child, so this checks the way down
        // as the line before checks the way up.
        EXPECT_GE(content->indexOfChild(accessible), 0) << control.name;
    }
}

}  // namespace
