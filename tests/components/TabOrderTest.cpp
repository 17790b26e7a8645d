/*
 * Shows a real window and presses Tab and Shift+Tab in it to check that the keyboard focus follows
 * the TabOrder numbers of the form text. `TShuffledForm` loads its controls when constructed, the
 * test waits until its window is active, and `focused` then names the widget that has the focus
 * after each key. The test needs a running QApplication and a platform that can activate windows.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <span>

#include "QtPrinting.h"
#include "Resources.h"
#include "ShownWindow.h"
#include "TButton.h"
#include "TForm.h"
#include "TImage.h"
#include "TMemo.h"

namespace {

// A form whose controls stand in the file in another order than their tab order, with a control
// that takes no focus among them.
constexpr const char* kShuffledForm = R"(object Shuffled: TShuffledForm
  Caption = 'Shuffled'
  Width = 400
  Height = 300
  object Memo1: TMemo
    Left = 10
    Top = 10
    Width = 100
    Height = 40
    TabOrder = 2
  end
  object Button1: TButton
    Left = 10
    Top = 60
    Width = 75
    Height = 25
    Caption = 'Go'
    TabOrder = 3
  end
  object Image1: TImage
    Left = 200
    Top = 10
    Width = 20
    Height = 20
  end
  object Memo2: TMemo
    Left = 10
    Top = 100
    Width = 100
    Height = 40
    TabOrder = 0
  end
  object Memo3: TMemo
    Left = 10
    Top = 150
    Width = 100
    Height = 40
    TabOrder = 1
  end
end
)";

class TShuffledForm : public TForm {
public:
    TMemo* Memo1 = nullptr;
    TButton* Button1 = nullptr;
    TImage* Image1 = nullptr;
    TMemo* Memo2 = nullptr;
    TMemo* Memo3 = nullptr;

    TShuffledForm() {
        LoadForm(kShuffledForm, "shuffled.dfm", "TShuffledForm",
                 {{"Memo1", Memo1},
                  {"Button1", Button1},
                  {"Image1", Image1},
                  {"Memo2", Memo2},
                  {"Memo3", Memo3}},
                 {}, [](const std::string& name) -> std::span<const std::uint8_t> {
                     // The form text names no picture, so a request for a file would be unexpected
                     // and ends the load.
                     throw ResourceError("no file '" + name + "' is built into the program");
                 });
    }
};

// Gives an empty string when no widget has the focus, which matches none of the expected names.
QString focused() {
    const QWidget* widget = QApplication::focusWidget();
    return widget ? widget->objectName() : QString();
}

// The keyboard follows the stored TabOrder numbers, not the order the controls were made in.
TEST(TabOrder, KeyboardStartsOnTheFirstAndTabWalksTheStoredOrderBothWays) {
    // TabOrder 0, 1, 2 and 3 in turn. Image1 has no such number and must be passed over.
    const QStringList order = {"Memo2", "Memo3", "Memo1", "Button1"};
    TShuffledForm form;
    form.Show();
    QWidget* window = shownWindow(form);
    ASSERT_NE(window, nullptr);
    window->activateWindow();
    // Keys are sent to the application's focus widget, which is null while no window is active, so
    // the test must not go on before this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));

    EXPECT_EQ(focused(), order.front());
    QStringList forward, backward;
    for (qsizetype i = 0; i < order.size(); ++i) {
        // Asks for the focus widget again at each press, since the last key has moved it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        forward << focused();
    }
    for (qsizetype i = 0; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        backward << focused();
    }
    // Four presses go once round: Memo3, Memo1, Button1 and back to Memo2. The way back thus
    // starts from Memo2 as well and gives Button1, Memo1, Memo3, Memo2, the order reversed.
    EXPECT_EQ(forward, order.mid(1) << order.front());
    EXPECT_EQ(backward, QStringList(order.rbegin(), order.rend()));
}

}  // namespace
