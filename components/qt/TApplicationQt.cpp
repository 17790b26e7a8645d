/*
 * Starts Qt, shows the first form and runs the event loop, whose exit code Run returns.
 */
#include <QAccessible>
#include <QApplication>
#include <QMessageBox>
#include <cstdio>
#include <memory>
#include <string>

#include "AccessibleFactories.h"
#include "TApplication.h"
#include "ToolkitStart.h"

struct TApplication::Native {
    std::unique_ptr<QApplication> application;
};

TApplication::TApplication(int& argc, char** argv) : native_(new Native{startToolkit(argc, argv)}) {
    QAccessible::installFactory(accessibleFormPart);
    QAccessible::installFactory(accessibleImage);
}

TApplication::~TApplication() = default;

int TApplication::Run() {
    // forms_ must hold a form by now; only the first is shown here.
    forms_.front()->Show();
    return native_->application->exec();
}

void TApplication::ShowError(const std::string& message) {
    // Written before the box opens, since the box holds this call until the user closes it.
    std::fprintf(stderr, "%s\n", message.c_str());
    QMessageBox::critical(nullptr, QApplication::applicationDisplayName(),
                          QString::fromStdString(message));
}
