// The steps of a program that is a Wayland client of a desktop shown as one X window, weston's
// output, and draws its own decorations: the window is found as what differs from the bare desktop.

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "DriverSession.h"

using namespace std::chrono_literals;

// A Wayland desktop draws the pointer itself, over every window, and keeps it where it last
// was when the pointer leaves it; it rests at the desktop's corner, where weston places no
// window.
void DriverSession::pointerAway() {
    if (wayland()) {
        const Size desktop = driver_.windowSize();
        driver_.pointerTo(desktop.width - 1, desktop.height - 1);
    } else {
        driver_.pointerAway();
    }
}

// The bare desktop is photographed with the pointer at rest, so that later the window is all
// that differs from it.
void DriverSession::openOnDesktop() {
    closed_ = false;
    driver_.followShown();
    pointerAway();
    driver_.waitSettled();
    const Size desktop = driver_.windowSize();
    desktop_ = driver_.capture({{0, 0, desktop.width, desktop.height}});
    driver_.spawn(options_.program);
    if (!driver_.waitUntil([&] { return readOnDesktop(); }, 30s)) {
        throw std::runtime_error("the window did not appear on the desktop");
    }
    // It may first be shown before it has its final size.
    driver_.waitSettled();
    if (!readOnDesktop()) {
        throw std::runtime_error("the window left the desktop");
    }
    if (outer_.x + outer_.width >= desktop.width && outer_.y + outer_.height >= desktop.height) {
        throw std::runtime_error("the window covers the desktop's corner, where the pointer rests");
    }
    keepOpenedLooks();
}

// Sets outer_, the window with its decorations, as the box around all that differs from the
// bare desktop, and client_, inside its decorations; false while nothing differs.
bool DriverSession::readOnDesktop() {
    const Size desktop = driver_.windowSize();
    const WindowDriver::Picture shown = driver_.capture({{0, 0, desktop.width, desktop.height}});
    if (shown.size() != desktop_.size()) {
        return false;
    }
    int left = desktop.width, top = desktop.height, right = -1, bottom = -1;
    for (int y = 0; y < desktop.height; ++y) {
        for (int x = 0; x < desktop.width; ++x) {
            const std::size_t at = std::size_t(y) * desktop.width + x;
            if (shown[at] != desktop_[at]) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (right < 0) {
        return false;
    }
    outer_ = {left, top, right + 1 - left, bottom + 1 - top};
    const std::vector<int>& frame = options_.decorations;
    client_ = {outer_.x + frame[0], outer_.y + frame[2], outer_.width - frame[0] - frame[1],
               outer_.height - frame[2] - frame[3]};
    return true;
}

void DriverSession::checkSize() {
    if (!wayland()) {
        throw std::runtime_error(
            "size is read off a Wayland desktop; place checks a framed window");
    }
    const Size want{scale_.toScreen(form_.integer("Width")),
                    scale_.toScreen(form_.integer("Height"))};
    const bool sized = driver_.waitUntil(
        [&] {
            return readOnDesktop() && outer_.width == want.width && outer_.height == want.height;
        },
        20s);
    if (!sized) {
        throw std::runtime_error("the window with its decorations is " +
                                 sizeText(outer_.width, outer_.height) + ", not " +
                                 sizeText(want.width, want.height));
    }
}

// Lit up under the pointer before it is clicked, as a person's pointer lights it.
void DriverSession::clickCloseButton() {
    driver_.pointerTo(outer_.x + outer_.width + options_.closeButton[0],
                      outer_.y + options_.closeButton[1]);
    driver_.waitSettled();
    driver_.click();
}
