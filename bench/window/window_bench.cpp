// Times the program's window from outside, on the X server it is shown on, beside its references:
// from the process's start to its first complete frame, from a click on Start to the plots painted,
// and the process's peak resident memory. The program is only started, clicked and closed, as a
// person would. A window counts as painted when the server has reported drawing over every pixel of
// the areas in question (DAMAGE); for the form, those areas must also show what the settled window
// showed in an unrecorded first round, so that an incomplete or early frame does not count.
//
// Usage: window-bench [OPTION]... RUNS PROGRAM MINIMAL-WINDOW FORM-REPAINT FORM_FILE
//   --launcher COMMAND   runs each of the three through COMMAND, such as wine
//   --size WIDTHxHEIGHT  the size the program's window must have, checked as it opens
//   --origin X,Y         where the stored places' corner lies in the window; when left out,
//                        where a window of the stored size with no frame shows it
//   --scale S            screen pixels to a stored pixel; 1 when left out

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "FormDescription.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

struct Rect {
    int x, y, width, height;
};

Rect intersect(Rect a, Rect b) {
    const int left = std::max(a.x, b.x);
    const int top = std::max(a.y, b.y);
    const int right = std::min(a.x + a.width, b.x + b.width);
    const int bottom = std::min(a.y + a.height, b.y + b.height);
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

// The stored places of the pictures and of Start, as the form file has them.
struct StoredPlaces {
    Rect source;
    std::vector<Rect> plots;
    Rect start;
};

StoredPlaces storedPlaces(const FormDescription& form) {
    const auto place = [&form](const std::string& name) {
        const FormDescription& control = form.control(name);
        return Rect{control.integer("Left"), control.integer("Top"), control.integer("Width"),
                    control.integer("Height")};
    };
    for (const FormDescription& control : form.controls) {
        if (control.className == "TButton" && control.has("Caption") &&
            control.text("Caption") == "Start") {
            return {place("Image1"),
                    {place("Image2"), place("Image3"), place("Image4")},
                    place(control.name)};
        }
    }
    throw std::runtime_error("the form has no button captioned Start");
}

// Where a window of the form's stored size with no frame, as with no window manager, shows the
// stored places: it opens scrolled as far as the content reaches beyond it, up to the stored
// position, and each control stands as much further right as it is scrolled less than that.
int unframedOriginX(const FormDescription& form) {
    const int stored = form.integer("HorzScrollBar.Position");
    return stored - std::clamp(form.contentWidth() - form.integer("Width"), 0, stored);
}

// Where the window shows the stored places: their corner at `origin` in the window, scaled by
// `scale` and cut to whole screen pixels.
struct Layout {
    StoredPlaces stored;
    struct {
        int x = 0, y = 0;
    } origin;
    double scale = 1;
    struct {
        int width = 0, height = 0;  // 0: not checked
    } size;

    Rect onScreen(Rect stored) const {
        return {origin.x + int(stored.x * scale), origin.y + int(stored.y * scale),
                int(stored.width * scale), int(stored.height * scale)};
    }
    std::vector<Rect> onScreen(const std::vector<Rect>& stored) const {
        std::vector<Rect> shown;
        for (const Rect& rect : stored) {
            shown.push_back(onScreen(rect));
        }
        return shown;
    }
};

constexpr auto kTimeout = 10s;
constexpr auto kLookAgain = 20ms;
// How long a window must go undrawn to count as settled: well past any repaint a click or a hover
// causes, so the next step starts from a quiet program.
constexpr auto kSettle = 200ms;

using Picture = std::vector<std::uint32_t>;

double milliseconds(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

// The process's peak resident memory so far, in KiB, or 0 once its memory is gone.
long peakKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::stol(line.substr(6));
        }
    }
    return 0;
}

// One connection to the X server, following the top-level window of the one process it started.
class Observer {
public:
    Observer() : connection_(xcb_connect(nullptr, nullptr)) {
        if (xcb_connection_has_error(connection_)) {
            throw std::runtime_error("cannot open the display");
        }
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
        root_ = screen->root;
        corner_ = {screen->width_in_pixels - 1, screen->height_in_pixels - 1};
        const auto* damage = xcb_get_extension_data(connection_, &xcb_damage_id);
        const auto* test = xcb_get_extension_data(connection_, &xcb_test_id);
        if (!damage || !damage->present || !test || !test->present) {
            throw std::runtime_error("the display has no DAMAGE or no XTEST extension");
        }
        damageNotify_ = damage->first_event + XCB_DAMAGE_NOTIFY;
        std::free(xcb_damage_query_version_reply(
            connection_, xcb_damage_query_version(connection_, 1, 1), nullptr));
        const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
        wmProtocols_ = atom("WM_PROTOCOLS");
        wmDeleteWindow_ = atom("WM_DELETE_WINDOW");
    }
    ~Observer() { xcb_disconnect(connection_); }

    // Forgets the last process's window and runs `command`; returns when it was started.
    Clock::time_point spawn(const std::vector<std::string>& command) {
        window_ = XCB_NONE;
        areas_.clear();
        lastDrawn_ = {};
        // Out of the way, so that no window opens under the pointer and repaints for the hover.
        pointerTo(corner_.x, corner_.y);
        waitUntil([] { return false; }, 20ms);
        std::vector<char*> argv;
        for (const std::string& word : command) {
            argv.push_back(const_cast<char*>(word.c_str()));
        }
        argv.push_back(nullptr);
        peak_ = 0;
        const Clock::time_point started = Clock::now();
        if (posix_spawnp(&pid_, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
            throw std::runtime_error("cannot start " + command[0]);
        }
        return started;
    }

    // Waits until every pixel of the watched areas has been drawn and `shown` shows `expected`
    // (any picture, when `expected` is empty); returns when the drawing that achieved it arrived.
    // A picture that differs is looked at again after new drawing, and at the latest after
    // kLookAgain: under Wine the last drawing was seen to reach the picture only after its report.
    Clock::time_point waitDrawn(const std::vector<Rect>& shown, const Picture& expected) {
        Clock::time_point checked{}, lookedAt{};
        const bool drawn = waitUntil(
            [&] {
                if (window_ == XCB_NONE || remaining_ > 0 ||
                    (lastDrawn_ == checked && Clock::now() - lookedAt < kLookAgain)) {
                    return false;
                }
                if (expected.empty()) {
                    checked = lastDrawn_;
                    return true;
                }
                const Clock::time_point asked = Clock::now();
                const bool same = capture(shown) == expected;
                takeQueued(asked);
                checked = lastDrawn_;
                lookedAt = Clock::now();
                return same;
            },
            kTimeout);
        if (!drawn) {
            fail("the window was not painted in time");
        }
        return checked;
    }

    void waitSettled() {
        const Clock::time_point from = Clock::now();
        waitUntil([&] { return Clock::now() - std::max(from, lastDrawn_) >= kSettle; }, kTimeout);
    }

    // From now on counts the drawing over `areas` alone.
    void watch(std::vector<Rect> areas) {
        areas_ = std::move(areas);
        drawn_.assign(std::size_t(size_.width) * size_.height, 0);
        remaining_ = 0;
        for (const Rect& area : areas_) {
            remaining_ += std::int64_t(area.width) * area.height;
        }
        lastDrawn_ = {};
    }

    // All the areas are asked for at once, so that the server takes them all as it stands then.
    Picture capture(const std::vector<Rect>& areas) {
        std::vector<xcb_get_image_cookie_t> asked;
        for (const Rect& area : areas) {
            asked.push_back(xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, window_, area.x,
                                          area.y, area.width, area.height, ~0u));
        }
        Picture pixels;
        for (const xcb_get_image_cookie_t cookie : asked) {
            xcb_get_image_reply_t* reply = xcb_get_image_reply(connection_, cookie, nullptr);
            if (!reply) {
                return {};
            }
            const auto* data = reinterpret_cast<const std::uint32_t*>(xcb_get_image_data(reply));
            const int count = xcb_get_image_data_length(reply) / 4;
            for (int i = 0; i < count; ++i) {
                pixels.push_back(data[i] & 0xffffff);
            }
            std::free(reply);
        }
        return pixels;
    }

    struct Size {
        int width = 0, height = 0;
    };
    Size windowSize() const { return size_; }

    // Moves the pointer onto the client point (x, y) of the window.
    void pointerToClient(int x, int y) {
        xcb_translate_coordinates_reply_t* at = xcb_translate_coordinates_reply(
            connection_, xcb_translate_coordinates(connection_, window_, root_, x, y), nullptr);
        if (!at) {
            fail("the window is gone");
        }
        pointerTo(at->dst_x, at->dst_y);
        std::free(at);
    }

    void click() {
        xcb_test_fake_input(connection_, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, root_, 0, 0, 0);
        xcb_test_fake_input(connection_, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, root_, 0, 0, 0);
        xcb_flush(connection_);
    }

    // Asks the window to close, as a window manager would for a person closing it.
    void requestClose() {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window_;
        message.type = wmProtocols_;
        message.data.data32[0] = wmDeleteWindow_;
        message.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(connection_, false, window_, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char*>(&message));
        xcb_flush(connection_);
    }

    // Waits for the process to end; its peak resident memory in KiB, the largest read while it
    // ran, read at every turn of the wait from its start on: a window that quits once it has
    // painted may be gone as soon as its paint is seen. The kernel's count at the end (wait4's
    // ru_maxrss) came out up to 1 MiB below the status's VmHWM here, and would take in this
    // observer's own memory, which the child starts from before it runs the program.
    long waitExit() {
        int status = 0;
        const bool ended =
            waitUntil([&] { return waitpid(pid_, &status, WNOHANG) == pid_; }, kTimeout);
        if (!ended) {
            fail("the process did not end");
        }
        pid_ = 0;
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            throw std::runtime_error("the process ended with status " + std::to_string(status));
        }
        if (peak_ == 0) {
            throw std::runtime_error("the process ended before its memory could be read");
        }
        return peak_;
    }

private:
    [[noreturn]] void fail(const std::string& message) {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
            pid_ = 0;
        }
        throw std::runtime_error(message);
    }

    xcb_atom_t atom(const char* name) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            connection_, xcb_intern_atom(connection_, false, std::strlen(name), name), nullptr);
        const xcb_atom_t atom = reply ? reply->atom : XCB_NONE;
        std::free(reply);
        return atom;
    }

    void pointerTo(int x, int y) {
        xcb_test_fake_input(connection_, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root_, x, y, 0);
        xcb_flush(connection_);
    }

    void readPeak() {
        if (pid_ > 0) {
            peak_ = std::max(peak_, peakKiB(pid_));
        }
    }

    bool waitUntil(const std::function<bool()>& done, Clock::duration timeout) {
        const Clock::time_point deadline = Clock::now() + timeout;
        for (;;) {
            readPeak();
            if (done()) {
                return true;
            }
            const Clock::time_point now = Clock::now();
            if (now >= deadline) {
                return false;
            }
            pump(std::min<Clock::duration>(deadline - now, 1ms));
        }
    }

    // Takes in the events read with the replies to a capture asked for at `asked`: the server
    // sent them before it took the picture, so a picture they complete counts from the last of
    // them, and they are dated when the picture was asked for, not after it was compared.
    void takeQueued(Clock::time_point asked) {
        while (xcb_generic_event_t* event = xcb_poll_for_queued_event(connection_)) {
            handle(*event, asked);
            std::free(event);
        }
    }

    // Takes in the next event, waiting up to `wait` for it; it is dated the moment it is read.
    void pump(Clock::duration wait) {
        xcb_generic_event_t* event = xcb_poll_for_event(connection_);
        if (!event) {
            pollfd fd{xcb_get_file_descriptor(connection_), POLLIN, 0};
            poll(&fd, 1, int(std::chrono::ceil<std::chrono::milliseconds>(wait).count()));
            event = xcb_poll_for_event(connection_);
        }
        if (event) {
            handle(*event, Clock::now());
            std::free(event);
        }
        if (xcb_connection_has_error(connection_)) {
            fail("the connection to the display broke");
        }
    }

    void handle(const xcb_generic_event_t& event, Clock::time_point at) {
        const std::uint8_t type = event.response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) {
            const auto& created = reinterpret_cast<const xcb_create_notify_event_t&>(event);
            // Followed from its creation, so that no drawing on it can come before the watch.
            xcb_damage_create(connection_, xcb_generate_id(connection_), created.window,
                              XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
            xcb_flush(connection_);
            sizes_[created.window] = {created.width, created.height};
        } else if (type == XCB_CONFIGURE_NOTIFY) {
            const auto& configured = reinterpret_cast<const xcb_configure_notify_event_t&>(event);
            sizes_[configured.window] = {configured.width, configured.height};
        } else if (type == XCB_DESTROY_NOTIFY) {
            sizes_.erase(reinterpret_cast<const xcb_destroy_notify_event_t&>(event).window);
        } else if (type == XCB_MAP_NOTIFY) {
            const auto& mapped = reinterpret_cast<const xcb_map_notify_event_t&>(event);
            if (window_ == XCB_NONE && !mapped.override_redirect) {
                window_ = mapped.window;
                size_ = sizes_[window_];
                watch({{0, 0, size_.width, size_.height}});
            }
        } else if (type == damageNotify_) {
            const auto& damaged = reinterpret_cast<const xcb_damage_notify_event_t&>(event);
            if (damaged.drawable == window_ && window_ != XCB_NONE) {
                markDrawn(
                    {damaged.area.x, damaged.area.y, damaged.area.width, damaged.area.height});
                lastDrawn_ = at;
            }
        }
    }

    void markDrawn(Rect area) {
        for (const Rect& watched : areas_) {
            const Rect overlap = intersect(area, watched);
            for (int y = overlap.y; y < overlap.y + overlap.height; ++y) {
                const auto row = drawn_.begin() + std::ptrdiff_t(y) * size_.width;
                remaining_ -= std::count(row + overlap.x, row + overlap.x + overlap.width, 0);
                std::fill(row + overlap.x, row + overlap.x + overlap.width, 1);
            }
        }
    }

    xcb_connection_t* connection_;
    xcb_window_t root_;
    struct {
        int x, y;
    } corner_;
    std::uint8_t damageNotify_;
    xcb_atom_t wmProtocols_;
    xcb_atom_t wmDeleteWindow_;
    std::map<xcb_window_t, Size> sizes_;

    pid_t pid_ = 0;
    long peak_ = 0;
    xcb_window_t window_ = XCB_NONE;
    Size size_;
    std::vector<Rect> areas_;
    std::vector<std::uint8_t> drawn_;
    std::int64_t remaining_ = 0;
    Clock::time_point lastDrawn_;
};

struct Samples {
    std::vector<double> startMs, pressMs, peakMiB;
};

// One program under measurement and what its settled window shows, learnt in the first round.
struct Subject {
    std::string name;
    std::vector<std::string> command;
    // Whether it is pressed and then closed; otherwise it ends by itself after its first paint.
    bool pressed = false;
    Picture started{}, painted{};
    Samples samples{};
};

void runOnce(Observer& observer, const Layout& layout, Subject& subject, bool learning) {
    const std::vector<Rect> plots = layout.onScreen(layout.stored.plots);
    std::vector<Rect> pictures = plots;
    pictures.push_back(layout.onScreen(layout.stored.source));
    const Clock::time_point started = observer.spawn(subject.command);
    const Clock::time_point shown = observer.waitDrawn(pictures, subject.started);
    double pressMs = 0;
    if (subject.pressed) {
        const auto [width, height] = observer.windowSize();
        if (layout.size.width > 0 && (width != layout.size.width || height != layout.size.height)) {
            throw std::runtime_error(
                "the window is " + std::to_string(width) + "x" + std::to_string(height) + ", not " +
                std::to_string(layout.size.width) + "x" + std::to_string(layout.size.height));
        }
        observer.waitSettled();
        if (learning) {
            subject.started = observer.capture(pictures);
        }
        const Rect start = layout.onScreen(layout.stored.start);
        observer.pointerToClient(start.x + start.width / 2, start.y + start.height / 2);
        observer.waitSettled();
        observer.watch(plots);
        const Clock::time_point pressed = Clock::now();
        observer.click();
        pressMs = milliseconds(observer.waitDrawn(plots, subject.painted) - pressed);
        observer.waitSettled();
        if (learning) {
            subject.painted = observer.capture(plots);
        }
        observer.requestClose();
    }
    const double peakMiB = observer.waitExit() / 1024.0;
    if (!learning) {
        subject.samples.startMs.push_back(milliseconds(shown - started));
        subject.samples.pressMs.push_back(pressMs);
        subject.samples.peakMiB.push_back(peakMiB);
    }
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void printRow(const char* measure, const Subject& subject, const std::vector<double>& values,
              const char* unit) {
    const auto [min, max] = std::minmax_element(values.begin(), values.end());
    std::printf("%-9s %-26s %8.2f %8.2f %8.2f  %s\n", measure, subject.name.c_str(), median(values),
                *min, *max, unit);
}

void printVerdict(const char* measure, const std::string& comparison, const char* target,
                  bool met) {
    std::printf("%-9s %-50s %-17s %s\n", measure, comparison.c_str(), target,
                met ? "met" : "MISSED");
}

std::string format(const char* pattern, double value) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    Layout layout;
    bool originGiven = false;
    std::vector<std::string> launcher;
    int first = 1;
    for (; first + 1 < argc && std::strncmp(argv[first], "--", 2) == 0; first += 2) {
        const std::string option = argv[first];
        const char* value = argv[first + 1];
        bool read = true;
        if (option == "--launcher") {
            launcher = {value};
        } else if (option == "--size") {
            read = std::sscanf(value, "%dx%d", &layout.size.width, &layout.size.height) == 2;
        } else if (option == "--origin") {
            read = std::sscanf(value, "%d,%d", &layout.origin.x, &layout.origin.y) == 2;
            originGiven = true;
        } else if (option == "--scale") {
            read = std::sscanf(value, "%lf", &layout.scale) == 1;
        } else {
            read = false;
        }
        if (!read) {
            std::fprintf(stderr, "window-bench: %s %s: not an option and value it takes\n",
                         option.c_str(), value);
            return 2;
        }
    }
    if (argc - first != 5) {
        std::fprintf(stderr,
                     "usage: %s [--launcher COMMAND] [--size WIDTHxHEIGHT] [--origin X,Y]"
                     " [--scale S] RUNS PROGRAM MINIMAL-WINDOW FORM-REPAINT FORM_FILE\n",
                     argv[0]);
        return 2;
    }
    const int runs = std::atoi(argv[first]);
    const auto command = [&launcher](std::initializer_list<const char*> words) {
        std::vector<std::string> line = launcher;
        line.insert(line.end(), words.begin(), words.end());
        return line;
    };
    Subject program{"channel-histograms", command({argv[first + 1]}), true};
    Subject minimal{"minimal window", command({argv[first + 2]})};
    // Not a target's reference: it shows what drawing any text at all adds to a start-up.
    Subject minimalText{"minimal window with text", command({argv[first + 2], "--text"})};
    Subject repaint{"form with a plain repaint", command({argv[first + 3]}), true};
    const std::vector<Subject*> subjects{&program, &minimal, &minimalText, &repaint};
    try {
        const FormDescription form = readFormDescription(argv[first + 4]);
        layout.stored = storedPlaces(form);
        if (!originGiven) {
            layout.origin.x = unframedOriginX(form);
        }
        Observer observer;
        std::fprintf(stderr, "timing %zu processes %d times after one unrecorded round\n",
                     subjects.size(), runs);
        for (int round = 0; round <= runs; ++round) {
            for (Subject* subject : subjects) {
                try {
                    runOnce(observer, layout, *subject, round == 0);
                } catch (const std::exception& error) {
                    throw std::runtime_error(subject->name + ": " + error.what());
                }
            }
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "\nwindow-bench: %s\n", error.what());
        return 1;
    }

    std::printf("%d runs of each under Xvfb with no window manager\n\n", runs);
    std::printf("%-9s %-26s %8s %8s %8s\n", "measure", "process", "median", "min", "max");
    for (const Subject* subject : subjects) {
        printRow("start-up", *subject, subject->samples.startMs, "ms");
    }
    for (const Subject* subject : {&program, &repaint}) {
        printRow("press", *subject, subject->samples.pressMs, "ms");
    }
    for (const Subject* subject : subjects) {
        printRow("peak RSS", *subject, subject->samples.peakMiB, "MiB");
    }

    // The Qt program is held against the minimal window with text, as any Qt window with text
    // loads the fonts; the Windows program, run through a launcher, against the plain one, as Wine
    // shows text at no cost worth measuring.
    const bool windows = !launcher.empty();
    const Subject& reference = windows ? minimal : minimalText;
    const double startRatio = median(program.samples.startMs) / median(reference.samples.startMs);
    const double pressRatio = median(program.samples.pressMs) / median(repaint.samples.pressMs);
    const double extraMiB = median(program.samples.peakMiB) - median(reference.samples.peakMiB);
    const double startGoal = windows ? 1.3 : 1.05;
    const double extraGoal = windows ? 4 : 2;
    std::printf("\nmedians against the goals\n");
    printVerdict("start-up", "program / " + reference.name + format(" = %.2f", startRatio),
                 format("goal <= %.2f", startGoal).c_str(), startRatio <= startGoal);
    printVerdict("press", format("program / plain repaint = %.2f", pressRatio), "goal <= 1.10",
                 pressRatio <= 1.1);
    printVerdict("peak RSS", "program - " + reference.name + format(" = %+.2f MiB", extraMiB),
                 format("goal <= +%.0f MiB", extraGoal).c_str(), extraMiB <= extraGoal);
    return 0;
}
