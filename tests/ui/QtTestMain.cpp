#include <gtest/gtest.h>

#include <QApplication>

// Widget tests run on Qt's offscreen platform unless another one is asked for. Listing them starts
// no toolkit, which would only warn there about the session it finds.
int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) {
        return RUN_ALL_TESTS();
    }
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
