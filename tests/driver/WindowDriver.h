#pragma once

// Drives the program's window from outside, on the X server it is shown on, as a person would: it
// starts the program, follows its top-level window from the moment it is made, sees when each part
// of it has been drawn (the server's DAMAGE reports), moves the pointer and clicks (XTEST), takes
// pictures of the window, asks it to close and waits for the process to end. The window driver
// (window_driver.cpp) runs the program through it for the real-window tests: the Qt program's on
// X11 and Wayland (tests/window/), the Windows program's under Wine (tests/win32/) and the
// package's (tests/package/); the window benchmarks (bench/window/) use it directly. The widget
// tests (tests/ui/) run the form in their own process instead, and the web page's tests drive a
// browser.

#include <sys/types.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ShownForm.h"

class WindowDriver {
public:
    using Clock = std::chrono::steady_clock;
    using Picture = std::vector<std::uint32_t>;  // 0xRRGGBB, row after row, area after area

    // Follows the first top-level window the started process shows with the title `title`, or
    // with any title when it is empty. Throws std::runtime_error when the display cannot be used.
    explicit WindowDriver(std::string title = {});
    ~WindowDriver();
    WindowDriver(const WindowDriver&) = delete;
    WindowDriver& operator=(const WindowDriver&) = delete;

    // Follows, instead of a window the started process makes, the one top-level window shown
    // on the display now: the output of a nested desktop, such as weston's, whose client the
    // process is. Throws std::runtime_error unless exactly one is shown.
    void followShown();

    // Forgets the last process's window, unless it follows one shown before, and runs `command`;
    // returns when it was started.
    Clock::time_point spawn(const std::vector<std::string>& command);

    // Waits until every pixel of the watched areas has been drawn and `shown` shows `expected`
    // (any picture, when `expected` is empty); returns when the drawing that achieved it arrived.
    Clock::time_point waitDrawn(const std::vector<Rect>& shown, const Picture& expected);
    // Waits until the window has gone undrawn for a while, so that the next step starts from a
    // quiet program.
    void waitSettled();
    // From now on counts the drawing over `areas` alone.
    void watch(std::vector<Rect> areas);
    // Waits until `done` holds, taking in the server's reports meanwhile; false after `timeout`.
    bool waitUntil(const std::function<bool()>& done, Clock::duration timeout);

    // The window's pixels in `areas`, empty when the window is gone.
    Picture capture(const std::vector<Rect>& areas);
    Size windowSize() const { return size_; }
    // Where the window's top-left corner stands on the screen.
    Rect screenPlace();
    // The window's place on the screen and its size with the frame a window manager gave it:
    // false while it has none.
    bool framedPlace(Rect& outer);
    // Asks for the window to be `size` large, as a person dragging its frame would; the window
    // manager and the program have the last word.
    void resize(Size size);
    // The window's property `name` of 32-bit numbers, empty when it has none.
    std::vector<std::uint32_t> numbers(const char* name);

    // Moves the pointer onto the point (x, y) of the window, or out of the way to the screen's
    // far corner, over no window.
    void pointerTo(int x, int y);
    void pointerAway();
    // Presses and releases the pointer's button `button` where the pointer is.
    void click(int button = 1);
    // Presses the pointer's button `button` where the pointer is, or lets it go.
    void setButton(int button, bool down);
    // Clicks the pointer's button `button` `count` times while the keys, each named by its X key
    // symbol, are held down: the wheel turned with Shift held.
    void clickHolding(int button, int count, const std::vector<std::uint32_t>& keySymbols);
    // Presses the keys, each named by its X key symbol, one after the other, and releases them the
    // other way round: a chord such as Control and V.
    void press(const std::vector<std::uint32_t>& keySymbols);
    // Whether the started process has not ended yet.
    bool running();

    // Asks the window to close, as a window manager would for a person closing it.
    void requestClose();
    // Waits for the process to end with status 0; its peak resident memory in KiB.
    long waitExit();

private:
    [[noreturn]] void fail(const std::string& message);
    xcb_atom_t atom(const char* name);
    std::string title(xcb_window_t window);
    void pointerToScreen(int x, int y);
    xcb_keycode_t keyCode(std::uint32_t keySymbol);
    void readPeak();
    void takeQueued(Clock::time_point asked);
    void pump(Clock::duration wait);
    void handle(const xcb_generic_event_t& event, Clock::time_point at);
    // Has the server report the drawing on the window `size` large, and its changes of size.
    void observe(xcb_window_t window, Size size);
    void follow(xcb_window_t window);
    void markDrawn(Rect area);

    std::string title_;
    xcb_connection_t* connection_;
    xcb_window_t root_;
    Size screen_;
    std::uint8_t damageNotify_;
    bool followsShown_ = false;
    xcb_atom_t wmProtocols_, wmDeleteWindow_, frameExtents_, cardinal_;
    std::map<xcb_window_t, Size> sizes_;
    std::map<std::uint32_t, xcb_keycode_t> keyCodes_;

    pid_t pid_ = 0;
    long peak_ = 0;
    xcb_window_t window_ = XCB_NONE;
    Size size_;
    std::vector<Rect> areas_;
    std::vector<std::uint8_t> drawn_;
    std::int64_t remaining_ = 0;
    Clock::time_point lastDrawn_;
};
