#include "WindowDriver.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <xcb/damage.h>
#include <xcb/xtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>

extern char** environ;

namespace {

using namespace std::chrono_literals;

constexpr auto kTimeout = 10s;
constexpr auto kLookAgain = 20ms;
// How long a window must go undrawn to count as settled: well past any repaint a click or a hover
// causes.
constexpr auto kSettle = 200ms;

Rect intersect(Rect a, Rect b) {
    const int left = std::max(a.x, b.x);
    const int top = std::max(a.y, b.y);
    const int right = std::min(a.x + a.width, b.x + b.width);
    const int bottom = std::min(a.y + a.height, b.y + b.height);
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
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

}  // namespace

WindowDriver::WindowDriver(std::string title)
    : title_(std::move(title)), connection_(xcb_connect(nullptr, nullptr)) {
    if (xcb_connection_has_error(connection_)) {
        xcb_disconnect(connection_);
        throw std::runtime_error("cannot open the display");
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
    root_ = screen->root;
    screen_ = {screen->width_in_pixels, screen->height_in_pixels};
    const auto* damage = xcb_get_extension_data(connection_, &xcb_damage_id);
    const auto* test = xcb_get_extension_data(connection_, &xcb_test_id);
    if (!damage || !damage->present || !test || !test->present) {
        xcb_disconnect(connection_);
        throw std::runtime_error("the display has no DAMAGE or no XTEST extension");
    }
    damageNotify_ = damage->first_event + XCB_DAMAGE_NOTIFY;
    std::free(xcb_damage_query_version_reply(connection_,
                                             xcb_damage_query_version(connection_, 1, 1), nullptr));
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
    wmProtocols_ = atom("WM_PROTOCOLS");
    wmDeleteWindow_ = atom("WM_DELETE_WINDOW");
    frameExtents_ = atom("_NET_FRAME_EXTENTS");
    cardinal_ = atom("CARDINAL");
}

WindowDriver::~WindowDriver() {
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    xcb_disconnect(connection_);
}

void WindowDriver::followShown() {
    xcb_query_tree_reply_t* tree =
        xcb_query_tree_reply(connection_, xcb_query_tree(connection_, root_), nullptr);
    if (!tree) {
        fail("the display's windows could not be listed");
    }
    std::vector<xcb_window_t> shown;
    const xcb_window_t* children = xcb_query_tree_children(tree);
    for (int i = 0; i < xcb_query_tree_children_length(tree); ++i) {
        xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
            connection_, xcb_get_window_attributes(connection_, children[i]), nullptr);
        if (attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE &&
            !attributes->override_redirect) {
            shown.push_back(children[i]);
        }
        std::free(attributes);
    }
    std::free(tree);
    if (shown.size() != 1) {
        fail(std::to_string(shown.size()) + " top-level windows are shown, not one");
    }
    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, shown[0]), nullptr);
    if (!geometry) {
        fail("the shown window is gone");
    }
    observe(shown[0], {geometry->width, geometry->height});
    std::free(geometry);
    window_ = shown[0];
    size_ = sizes_[window_];
    watch({{0, 0, size_.width, size_.height}});
    followsShown_ = true;
    // The keyboard goes to the nested desktop, as a window manager gives it to the one window it
    // shows; with none, the X server says nothing of the focus, and weston takes no keys.
    xcb_set_input_focus(connection_, XCB_INPUT_FOCUS_POINTER_ROOT, window_, XCB_CURRENT_TIME);
    xcb_flush(connection_);
}

WindowDriver::Clock::time_point WindowDriver::spawn(const std::vector<std::string>& command) {
    if (!followsShown_) {
        window_ = XCB_NONE;
    }
    areas_.clear();
    lastDrawn_ = {};
    // Out of the way, so that no window opens under the pointer and repaints for the hover.
    pointerAway();
    waitUntil([] { return false; }, 20ms);
    std::vector<char*> argv;
    for (const std::string& word : command) {
        argv.push_back(const_cast<char*>(word.c_str()));
    }
    argv.push_back(nullptr);
    peak_ = 0;
    const Clock::time_point started = Clock::now();
    if (posix_spawnp(&pid_, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        pid_ = 0;
        throw std::runtime_error("cannot start " + command[0]);
    }
    return started;
}

// A picture that differs is looked at again after new drawing, and at the latest after
// kLookAgain: under Wine the last drawing was seen to reach the picture only after its report.
WindowDriver::Clock::time_point WindowDriver::waitDrawn(const std::vector<Rect>& shown,
                                                        const Picture& expected) {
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
        fail(window_ == XCB_NONE ? "the window did not appear in time"
                                 : "the window was not painted in time");
    }
    return checked;
}

void WindowDriver::waitSettled() {
    const Clock::time_point from = Clock::now();
    waitUntil([&] { return Clock::now() - std::max(from, lastDrawn_) >= kSettle; }, kTimeout);
}

void WindowDriver::watch(std::vector<Rect> areas) {
    areas_ = std::move(areas);
    drawn_.assign(std::size_t(size_.width) * size_.height, 0);
    remaining_ = 0;
    for (const Rect& area : areas_) {
        remaining_ += std::int64_t(area.width) * area.height;
    }
    lastDrawn_ = {};
}

// All the areas are asked for at once, so that the server takes them all as it stands then.
WindowDriver::Picture WindowDriver::capture(const std::vector<Rect>& areas) {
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

Rect WindowDriver::screenPlace() {
    xcb_translate_coordinates_reply_t* at = xcb_translate_coordinates_reply(
        connection_, xcb_translate_coordinates(connection_, window_, root_, 0, 0), nullptr);
    if (!at) {
        fail("the window is gone");
    }
    const Rect place{at->dst_x, at->dst_y, size_.width, size_.height};
    std::free(at);
    return place;
}

bool WindowDriver::framedPlace(Rect& outer) {
    xcb_get_property_reply_t* extents = xcb_get_property_reply(
        connection_, xcb_get_property(connection_, false, window_, frameExtents_, cardinal_, 0, 4),
        nullptr);
    xcb_translate_coordinates_reply_t* at = xcb_translate_coordinates_reply(
        connection_, xcb_translate_coordinates(connection_, window_, root_, 0, 0), nullptr);
    const bool framed =
        extents && at && extents->format == 32 && xcb_get_property_value_length(extents) == 16;
    if (framed) {
        // Left, right, top and bottom.
        const auto* frame = static_cast<const std::uint32_t*>(xcb_get_property_value(extents));
        outer = {at->dst_x - int(frame[0]), at->dst_y - int(frame[2]),
                 size_.width + int(frame[0] + frame[1]), size_.height + int(frame[2] + frame[3])};
    }
    std::free(extents);
    std::free(at);
    return framed;
}

void WindowDriver::resize(Size size) {
    const std::uint32_t values[] = {std::uint32_t(size.width), std::uint32_t(size.height)};
    xcb_configure_window(connection_, window_, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                         values);
    xcb_flush(connection_);
}

std::vector<std::uint32_t> WindowDriver::numbers(const char* name) {
    // As many numbers as the property holds: the length is counted in 32-bit units.
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(connection_,
                               xcb_get_property(connection_, false, window_, atom(name),
                                                XCB_GET_PROPERTY_TYPE_ANY, 0, ~0u / 4),
                               nullptr);
    std::vector<std::uint32_t> values;
    if (reply && reply->format == 32) {
        const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
        values.assign(data, data + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return values;
}

void WindowDriver::pointerTo(int x, int y) {
    xcb_translate_coordinates_reply_t* at = xcb_translate_coordinates_reply(
        connection_, xcb_translate_coordinates(connection_, window_, root_, x, y), nullptr);
    if (!at) {
        fail("the window is gone");
    }
    pointerToScreen(at->dst_x, at->dst_y);
    std::free(at);
}

void WindowDriver::pointerAway() {
    pointerToScreen(screen_.width - 1, screen_.height - 1);
}

void WindowDriver::setButton(int button, bool down) {
    xcb_test_fake_input(connection_, down ? XCB_BUTTON_PRESS : XCB_BUTTON_RELEASE, button,
                        XCB_CURRENT_TIME, root_, 0, 0, 0);
    xcb_flush(connection_);
}

void WindowDriver::click(int button) {
    clickHolding(button, 1, {});
}

void WindowDriver::press(const std::vector<std::uint32_t>& keySymbols) {
    clickHolding(0, 0, keySymbols);
}

void WindowDriver::clickHolding(int button, int count,
                                const std::vector<std::uint32_t>& keySymbols) {
    std::vector<xcb_keycode_t> codes;
    for (const std::uint32_t symbol : keySymbols) {
        codes.push_back(keyCode(symbol));
    }
    for (const xcb_keycode_t code : codes) {
        xcb_test_fake_input(connection_, XCB_KEY_PRESS, code, XCB_CURRENT_TIME, root_, 0, 0, 0);
    }
    for (int i = 0; i < count; ++i) {
        setButton(button, true);
        setButton(button, false);
    }
    for (auto code = codes.rbegin(); code != codes.rend(); ++code) {
        xcb_test_fake_input(connection_, XCB_KEY_RELEASE, *code, XCB_CURRENT_TIME, root_, 0, 0, 0);
    }
    xcb_flush(connection_);
}

// Looked at without reaping it, so that waitExit still sees how it ended.
bool WindowDriver::running() {
    siginfo_t info{};
    return pid_ > 0 && waitid(P_PID, pid_, &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
           info.si_pid == 0;
}

// The first key of the keyboard whose unshifted or shifted symbol is `keySymbol`.
xcb_keycode_t WindowDriver::keyCode(std::uint32_t keySymbol) {
    if (keyCodes_.empty()) {
        const xcb_setup_t* setup = xcb_get_setup(connection_);
        const int count = setup->max_keycode - setup->min_keycode + 1;
        xcb_get_keyboard_mapping_reply_t* mapping = xcb_get_keyboard_mapping_reply(
            connection_, xcb_get_keyboard_mapping(connection_, setup->min_keycode, count), nullptr);
        if (!mapping) {
            fail("the keyboard's map could not be read");
        }
        const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(mapping);
        const int perKey = mapping->keysyms_per_keycode;
        for (int column = std::min(perKey, 2) - 1; column >= 0; --column) {
            for (int key = count - 1; key >= 0; --key) {
                if (const xcb_keysym_t symbol = symbols[key * perKey + column]) {
                    keyCodes_[symbol] = xcb_keycode_t(setup->min_keycode + key);
                }
            }
        }
        std::free(mapping);
    }
    const auto found = keyCodes_.find(keySymbol);
    if (found == keyCodes_.end()) {
        fail("no key of the keyboard types the key symbol " + std::to_string(keySymbol));
    }
    return found->second;
}

void WindowDriver::requestClose() {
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

// Its peak resident memory is the largest read while it ran, read at every turn of the wait from
// its start on: a window that quits once it has painted may be gone as soon as its paint is seen.
// The kernel's count at the end (wait4's ru_maxrss) came out up to 1 MiB below the status's VmHWM
// here, and would take in this driver's own memory, which the child starts from before it runs
// the program.
long WindowDriver::waitExit() {
    int status = 0;
    const bool ended = waitUntil([&] { return waitpid(pid_, &status, WNOHANG) == pid_; }, kTimeout);
    if (!ended) {
        fail("the process did not end");
    }
    pid_ = 0;
    if (WIFSIGNALED(status)) {
        throw std::runtime_error("the process was ended by signal " +
                                 std::to_string(WTERMSIG(status)));
    }
    if (WEXITSTATUS(status) != 0) {
        throw std::runtime_error("the process ended with status " +
                                 std::to_string(WEXITSTATUS(status)));
    }
    if (peak_ == 0) {
        throw std::runtime_error("the process ended before its memory could be read");
    }
    return peak_;
}

void WindowDriver::fail(const std::string& message) {
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = 0;
    }
    throw std::runtime_error(message);
}

xcb_atom_t WindowDriver::atom(const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection_, xcb_intern_atom(connection_, false, std::strlen(name), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : XCB_NONE;
    std::free(reply);
    return atom;
}

std::string WindowDriver::title(xcb_window_t window) {
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(connection_,
                               xcb_get_property(connection_, false, window, XCB_ATOM_WM_NAME,
                                                XCB_GET_PROPERTY_TYPE_ANY, 0, 1024),
                               nullptr);
    std::string name;
    if (reply) {
        name.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                    xcb_get_property_value_length(reply));
        std::free(reply);
    }
    return name;
}

void WindowDriver::pointerToScreen(int x, int y) {
    xcb_test_fake_input(connection_, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root_, x, y, 0);
    xcb_flush(connection_);
}

void WindowDriver::readPeak() {
    if (pid_ > 0) {
        peak_ = std::max(peak_, peakKiB(pid_));
    }
}

bool WindowDriver::waitUntil(const std::function<bool()>& done, Clock::duration timeout) {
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

// Takes in the events read with the replies to a capture asked for at `asked`: the server sent them
// before it took the picture, so a picture they complete counts from the last of them, and they are
// dated when the picture was asked for, not after it was compared.
void WindowDriver::takeQueued(Clock::time_point asked) {
    while (xcb_generic_event_t* event = xcb_poll_for_queued_event(connection_)) {
        handle(*event, asked);
        std::free(event);
    }
}

// Takes in the next event, waiting up to `wait` for it; it is dated the moment it is read.
void WindowDriver::pump(Clock::duration wait) {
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

void WindowDriver::handle(const xcb_generic_event_t& event, Clock::time_point at) {
    const std::uint8_t type = event.response_type & 0x7f;
    if (type == XCB_CREATE_NOTIFY) {
        const auto& created = reinterpret_cast<const xcb_create_notify_event_t&>(event);
        if (created.parent != root_ || created.override_redirect) {
            return;
        }
        // Followed from its creation, so that no drawing on it can come before the watch; a window
        // manager may frame it before it shows, so its own map is followed too.
        observe(created.window, {created.width, created.height});
        xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
            connection_, xcb_get_window_attributes(connection_, created.window), nullptr);
        if (attributes && attributes->map_state != XCB_MAP_STATE_UNMAPPED) {
            follow(created.window);
        }
        std::free(attributes);
    } else if (type == XCB_CONFIGURE_NOTIFY) {
        const auto& configured = reinterpret_cast<const xcb_configure_notify_event_t&>(event);
        sizes_[configured.window] = {configured.width, configured.height};
        if (configured.window == window_ &&
            (configured.width != size_.width || configured.height != size_.height)) {
            size_ = sizes_[window_];
            watch({{0, 0, size_.width, size_.height}});
        }
    } else if (type == XCB_DESTROY_NOTIFY) {
        sizes_.erase(reinterpret_cast<const xcb_destroy_notify_event_t&>(event).window);
    } else if (type == XCB_MAP_NOTIFY) {
        const auto& mapped = reinterpret_cast<const xcb_map_notify_event_t&>(event);
        if (!mapped.override_redirect) {
            follow(mapped.window);
        }
    } else if (type == damageNotify_) {
        const auto& damaged = reinterpret_cast<const xcb_damage_notify_event_t&>(event);
        if (damaged.drawable == window_ && window_ != XCB_NONE) {
            markDrawn({damaged.area.x, damaged.area.y, damaged.area.width, damaged.area.height});
            lastDrawn_ = at;
        }
    }
}

// A window this driver saw made on the screen, now shown, becomes the one it follows if it has
// the title looked for.
void WindowDriver::observe(xcb_window_t window, Size size) {
    xcb_damage_create(connection_, xcb_generate_id(connection_), window,
                      XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
    const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection_, window, XCB_CW_EVENT_MASK, &mask);
    sizes_[window] = size;
}

void WindowDriver::follow(xcb_window_t window) {
    if (window_ != XCB_NONE || !sizes_.contains(window) ||
        (!title_.empty() && title(window) != title_)) {
        return;
    }
    window_ = window;
    size_ = sizes_[window_];
    watch({{0, 0, size_.width, size_.height}});
}

void WindowDriver::markDrawn(Rect area) {
    for (const Rect& watched : areas_) {
        const Rect overlap = intersect(area, watched);
        for (int y = overlap.y; y < overlap.y + overlap.height; ++y) {
            const auto row = drawn_.begin() + std::ptrdiff_t(y) * size_.width;
            remaining_ -= std::count(row + overlap.x, row + overlap.x + overlap.width, 0);
            std::fill(row + overlap.x, row + overlap.x + overlap.width, 1);
        }
    }
}
