// Qt says why it cannot open a window only in its own messages, so this file relies on their
// wording, as Qt 6.4 has it:
// - the xcb plugin's "could not connect to display ..." (category qt.qpa.xcb), and the Wayland
//   plugin's "Failed to create wl_display ...": a display that cannot be reached;
// - "Could not load the Qt platform plugin ...", which follows each plugin's own reason and is
//   left out of the line;
// - the fatal message that ends a start no plugin survived, whose first sentence, up to ". ", is
//   the reason when nothing else was said;
// - QT_FATAL_WARNINGS and QT_FATAL_CRITICALS, which make a warning or a critical message end the
//   program as a fatal one does;
// - "QThread::start: Thread creation error (REASON)", Qt's only word that a thread it needs,
//   then or at any later time, did not start.

#include "ToolkitStart.h"

#include <QScreen>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "SessionBus.h"

namespace {

struct HeldMessage {
    QtMsgType type;
    std::string file, function, category;
    int line;
    QString text;
};

// What the toolkit said while it started, and who prints its messages otherwise. Qt may log from
// threads of its own while it starts.
struct ToolkitStart {
    std::mutex lock;
    std::string program;
    QtMessageHandler handler = nullptr;
    bool holding = true;
    std::vector<HeldMessage> held;
} toolkitStart;

void passOn(const HeldMessage& message) {
    const QMessageLogContext context(message.file.c_str(), message.line, message.function.c_str(),
                                     message.category.c_str());
    toolkitStart.handler(message.type, context, message.text);
}

// Passes on what is held and stops holding. Expects the lock taken.
void passOnHeld() {
    for (const HeldMessage& message : toolkitStart.held) {
        passOn(message);
    }
    toolkitStart.held.clear();
    toolkitStart.holding = false;
}

// Whether Qt is told to end the program after a message of this kind, as after a fatal one.
bool madeFatal(QtMsgType type) {
    return (type == QtWarningMsg && !qEnvironmentVariableIsEmpty("QT_FATAL_WARNINGS")) ||
           (type == QtCriticalMsg && !qEnvironmentVariableIsEmpty("QT_FATAL_CRITICALS"));
}

// The display a platform plugin could not reach, when that is what its message says.
std::optional<std::string> unreachedDisplay(const HeldMessage& message) {
    if (message.category == "qt.qpa.xcb" &&
        message.text.startsWith("could not connect to display")) {
        const std::string x11 = qEnvironmentVariable("DISPLAY").toStdString();
        return x11.empty() ? "an X display, as DISPLAY is not set" : "the display " + x11;
    }
    if (message.text.startsWith("Failed to create wl_display")) {
        const std::string wayland = qEnvironmentVariable("WAYLAND_DISPLAY").toStdString();
        return "the Wayland display " + (wayland.empty() ? std::string("wayland-0") : wayland);
    }
    return std::nullopt;
}

// Why no window can be opened, in one line, from what the toolkit said before it gave up: the
// displays that could not be reached when that is all that went wrong, Qt's own reasons
// otherwise. Qt follows each reason a platform plugin gives with a line saying that the plugin
// could not be loaded, and ends with advice to reinstall, neither of which says why.
std::string refusal(const QString& fatal) {
    std::string displays, reasons;
    bool onlyDisplays = true;
    for (const HeldMessage& message : toolkitStart.held) {
        if (message.text.startsWith("Could not load the Qt platform plugin")) {
            continue;
        }
        const std::optional<std::string> display = unreachedDisplay(message);
        onlyDisplays = onlyDisplays && display;
        if (display) {
            displays += (displays.empty() ? " on " : " or ") + *display;
        }
        reasons += (reasons.empty() ? ": " : "; ") + message.text.simplified().toStdString();
    }
    if (reasons.empty()) {
        reasons = ": " + fatal.section(". ", 0, 0).simplified().toStdString();
    }
    if (!onlyDisplays || displays.empty()) {
        return reasons;
    }
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        return " without a display: neither DISPLAY nor WAYLAND_DISPLAY is set";
    }
    return displays;
}

// Qt goes on after a thread it needs could not be started, and waits for that thread's work for
// ever: when its connection to the session bus has no thread, for one, the window never opens.
// Too little memory, such as a tight limit on the address space, is what keeps a thread from
// starting.
void refuseWithoutThreads(const QString& text) {
    const QString failed = "QThread::start: Thread creation error";
    if (text.startsWith(failed)) {
        const QString reason = text.mid(failed.size()).simplified();
        std::fprintf(stderr, "%s: cannot go on: a thread could not be started%s\n",
                     toolkitStart.program.c_str(),
                     reason.isEmpty() ? "" : (" " + reason).toLocal8Bit().constData());
        std::_Exit(1);
    }
}

void holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    refuseWithoutThreads(text);
    std::unique_lock guard(toolkitStart.lock);
    if (!toolkitStart.holding) {
        guard.unlock();
        toolkitStart.handler(type, context, text);
        return;
    }
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s: cannot open a window%s\n", toolkitStart.program.c_str(),
                     refusal(text).c_str());
        std::_Exit(1);
    }
    toolkitStart.held.push_back({type, context.file ? context.file : "",
                                 context.function ? context.function : "",
                                 context.category ? context.category : "", context.line, text});
    // Made fatal, a warning ends the program here; what was held must not go with it.
    if (madeFatal(type)) {
        passOnHeld();
    }
}

}  // namespace

// When Qt cannot reach the display it warns several times, advises reinstalling and aborts. So
// while it starts its messages are held back: a failed start says instead, in one line, why no
// window can be opened and ends the program with status 1; a good one passes them on, and from
// then on the program's messages go through here on their way to Qt's own printer.
std::unique_ptr<QApplication> startToolkit(int& argc, char** argv) {
    toolkitStart.program = argc > 0 ? QString(argv[0]).section('/', -1).toStdString() : "";
    hideASilentSessionBus(toolkitStart.program);
    toolkitStart.handler = qInstallMessageHandler(holdMessage);
    auto application = std::make_unique<QApplication>(argc, argv);
    {
        const std::lock_guard guard(toolkitStart.lock);
        passOnHeld();
    }
    // Qt takes any number for QT_SCALE_FACTOR, but at a scale of 0 or less, or none, it opens no
    // window and the program would wait for one for ever.
    for (const QScreen* screen : application->screens()) {
        const qreal scale = screen->devicePixelRatio();
        if (!(scale > 0 && std::isfinite(scale))) {
            std::fprintf(stderr,
                         "%s: cannot open a window scaled by %g: QT_SCALE_FACTOR must be a number "
                         "above 0\n",
                         toolkitStart.program.c_str(), double(scale));
            std::_Exit(1);
        }
    }
    return application;
}
