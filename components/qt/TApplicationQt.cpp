#include <QAccessible>
#include <QApplication>
#include <QMessageBox>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "AccessibleFactories.h"
#include "TApplication.h"

namespace {

// Which display the program was sent to, for the line that says it cannot be reached.
std::string displayWanted() {
    const std::string platform = qEnvironmentVariable("QT_QPA_PLATFORM").toStdString();
    const std::string x11 = qEnvironmentVariable("DISPLAY").toStdString();
    const std::string wayland = qEnvironmentVariable("WAYLAND_DISPLAY").toStdString();
    if (platform.starts_with("wayland")) {
        return "on the Wayland display " + (wayland.empty() ? std::string("wayland-0") : wayland);
    }
    if (!x11.empty()) {
        return "on the display " + x11;
    }
    if (!wayland.empty()) {
        return "on the Wayland display " + wayland;
    }
    return "without a display: neither DISPLAY nor WAYLAND_DISPLAY is set";
}

struct HeldMessage {
    QtMsgType type;
    std::string file, function, category;
    int line;
    QString text;
};

// What the toolkit said while it started, and who prints its messages otherwise.
struct ToolkitStart {
    std::string program;
    QtMessageHandler handler = nullptr;
    std::vector<HeldMessage> held;
} toolkitStart;

void holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s: cannot open a window %s\n", toolkitStart.program.c_str(),
                     displayWanted().c_str());
        std::_Exit(1);
    }
    toolkitStart.held.push_back({type, context.file ? context.file : "",
                                 context.function ? context.function : "",
                                 context.category ? context.category : "", context.line, text});
}

// When Qt cannot reach the display it warns several times, advises reinstalling and aborts. So
// while it starts its messages are held back: a failed start says instead, in one line, which
// display could not be reached and ends the program with status 1; a good one passes them on.
std::unique_ptr<QApplication> startToolkit(int& argc, char** argv) {
    toolkitStart.program = argc > 0 ? QString(argv[0]).section('/', -1).toStdString() : "";
    toolkitStart.handler = qInstallMessageHandler(holdMessage);
    auto application = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(toolkitStart.handler);
    for (const HeldMessage& message : toolkitStart.held) {
        const QMessageLogContext context(message.file.c_str(), message.line,
                                         message.function.c_str(), message.category.c_str());
        toolkitStart.handler(message.type, context, message.text);
    }
    toolkitStart.held.clear();
    return application;
}

}  // namespace

struct TApplication::Native {
    std::unique_ptr<QApplication> application;
};

TApplication::TApplication(int& argc, char** argv) : native_(new Native{startToolkit(argc, argv)}) {
    QAccessible::installFactory(accessibleFormPart);
    QAccessible::installFactory(accessibleImage);
}

TApplication::~TApplication() = default;

int TApplication::Run() {
    forms_.front()->Show();
    return native_->application->exec();
}

void TApplication::ShowError(const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
    QMessageBox::critical(nullptr, QApplication::applicationDisplayName(),
                          QString::fromStdString(message));
}
