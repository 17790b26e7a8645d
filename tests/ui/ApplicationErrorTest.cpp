#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "QtPrinting.h"
#include "QtTestMain.h"

namespace {

// A program started from a desktop's menu has no terminal, so the reason it stops must show in
// a box as well.
TEST(ApplicationError, SaysWhyInAMessageBoxAndOnStandardError) {
    QString shown;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown = box->text();
            box->accept();
        }
    });
    closer.start(10);

    testing::internal::CaptureStderr();
    testApplication().ShowError("The window could not be built: test.dfm:3: Test.Left: wrong");
    // Qt's offscreen platform may add remarks of its own after the line.
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said.substr(0, said.find('\n') + 1),
              "The window could not be built: test.dfm:3: Test.Left: wrong\n");
    EXPECT_EQ(shown, "The window could not be built: test.dfm:3: Test.Left: wrong");
}

}  // namespace
