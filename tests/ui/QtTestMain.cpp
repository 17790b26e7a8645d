#include "QtTestMain.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QtGlobal>

namespace {

TApplication* started = nullptr;

}  // namespace

TApplication& testApplication() {
    return *started;
}

// Widget tests run on Qt's offscreen platform unless another one is asked for, with the toolkit
// started as the program starts it. Listing them starts no toolkit, which would only warn there
// about the session it finds.
int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) {
        return RUN_ALL_TESTS();
    }
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    TApplication application(argc, argv);
    started = &application;
    return RUN_ALL_TESTS();
}
