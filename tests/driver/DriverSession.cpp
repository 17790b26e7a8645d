// The steps of the program's window wherever it is shown: opening, where it stands and how large
// it is, what it shows, the pointer's clicks and keys, resizing and scrolling, and closing.

#include "DriverSession.h"

#include <QImage>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include "KeyNames.h"
#include "ShellCommand.h"

using namespace std::chrono_literals;

namespace {

std::string startButton(const FormDescription& form) {
    for (const FormDescription& control : form.controls) {
        if (control.className == "TButton" && control.has("Caption") &&
            control.text("Caption") == "Start") {
            return control.name;
        }
    }
    throw std::runtime_error("the form has no button captioned Start");
}

}  // namespace

DriverSession::DriverSession(const DriverOptions& options, const FormDescription& form)
    : options_(options),
      form_(form),
      scale_(options.scale),
      start_(startButton(form)),
      driver_(form.text("Caption")) {}

void DriverSession::step(const std::vector<std::string>& step) {
    const Step* known = findStep(step[0]);
    if (!known) {
        throw std::runtime_error("no step is named `" + step[0] + "`");
    }
    // A resize leaves the client area's corner where it is, which is all the wheel needs: a run
    // of resizes and turns of the wheel follows one upon the other without the client area's
    // reader in between.
    if (resized_ && step[0] != "resize" && step[0] != "wheel" && step[0] != "wheel-shift") {
        readClientArea();
        resized_ = false;
    }
    known->take(*this, {step.begin() + 1, step.end()});
    if (!closed_ && !driver_.running()) {
        throw std::runtime_error("the program ended");
    }
}

void DriverSession::same(const std::string& first, const std::string& second) {
    std::ostringstream report;
    if (!screenshotsAlike(saved(first), saved(second), report)) {
        throw std::runtime_error(first + ".png and " + second + ".png differ:\n" + report.str());
    }
}

void DriverSession::close() {
    if (wayland()) {
        clickCloseButton();
    } else {
        driver_.requestClose();
    }
    closed_ = true;
    driver_.waitExit();
}

ShownForm DriverSession::shown() const {
    const ShownForm opened(form_, scale_, {client_.width, client_.height});
    return scrolled_ ? opened.scrolledTo(scrolled_->x, scrolled_->y) : opened;
}

// The window's place of the client area's rectangle `place`, as much of it as the client
// area shows.
Rect DriverSession::onWindow(Rect place) const {
    const int left = std::max(0, place.x), top = std::max(0, place.y);
    const int right = std::min(client_.width, place.x + place.width);
    const int bottom = std::min(client_.height, place.y + place.height);
    return {client_.x + left, client_.y + top, std::max(0, right - left),
            std::max(0, bottom - top)};
}

// Each control's look is kept as the window opens, its scroll position the stored one.
void DriverSession::open() {
    closed_ = false;
    driver_.spawn(options_.program);
    driver_.waitDrawn({}, {});
    driver_.waitSettled();
    scrolled_.reset();
    moved_ = false;
    readClientArea();
    const Size size = driver_.windowSize();
    frame_ = {size.width - client_.width, size.height - client_.height};
    keepOpenedLooks();
}

void DriverSession::keepOpenedLooks() {
    opened_.clear();
    for (const FormDescription& control : form_.controls) {
        opened_[control.name] = driver_.capture({onWindow(shown().control(control.name))});
    }
}

Rect DriverSession::storedOuter() const {
    return {scale_.toScreen(form_.integer("Left")), scale_.toScreen(form_.integer("Top")),
            scale_.toScreen(form_.integer("Width")), scale_.toScreen(form_.integer("Height"))};
}

void DriverSession::looksAsOpened(const std::string& control, bool same) {
    const Rect place = onWindow(shown().control(control));
    const WindowDriver::Picture& opened = opened_.at(control);
    if (!driver_.waitUntil([&] { return (driver_.capture({place}) == opened) == same; }, 20s)) {
        throw std::runtime_error(control +
                                 (same ? " does not look as it did" : " still looks as it did") +
                                 " as the window opened");
    }
}

// Where the client area stands in the X window.
void DriverSession::readClientArea() {
    const Size size = driver_.windowSize();
    client_ = {0, 0, size.width, size.height};
    if (options_.clientArea.empty()) {
        return;
    }
    std::istringstream printed(shellOutput(options_.clientArea));
    Rect screen;
    if (!(printed >> screen.x >> screen.y >> screen.width >> screen.height)) {
        throw std::runtime_error("the client area could not be read");
    }
    const Rect window = driver_.screenPlace();
    client_ = {screen.x - window.x, screen.y - window.y, screen.width, screen.height};
}

void DriverSession::checkPlace() {
    const Rect want = storedOuter();
    // Scaled by Qt, the frame's whole screen pixels are a fraction of the window's own, so
    // place and size may miss by one of those and the rounding to the screen's.
    const double slack = scale_.windows() || scale_.factor() == 1 ? 0 : scale_.factor() + 1;
    const auto near = [slack](int got, int want) { return std::abs(got - want) <= slack; };
    Rect got;
    const bool placed = driver_.waitUntil(
        [&] {
            return driver_.framedPlace(got) && near(got.x, want.x) && near(got.y, want.y) &&
                   near(got.width, want.width) && near(got.height, want.height);
        },
        20s);
    if (!placed) {
        throw std::runtime_error("the framed window is " + sizeText(got.width, got.height) + "+" +
                                 std::to_string(got.x) + "+" + std::to_string(got.y) + ", not " +
                                 sizeText(want.width, want.height) + "+" + std::to_string(want.x) +
                                 "+" + std::to_string(want.y));
    }
}

QImage DriverSession::save(const std::string& name, Rect area) {
    const Size size{area.width, area.height};
    const WindowDriver::Picture pixels = driver_.capture({area});
    if (pixels.size() != std::size_t(size.width) * size.height) {
        throw std::runtime_error("the window could not be photographed");
    }
    QImage image(size.width, size.height, QImage::Format_RGB32);
    for (int y = 0; y < size.height; ++y) {
        for (int x = 0; x < size.width; ++x) {
            image.setPixel(x, y, 0xff000000u | pixels[std::size_t(y) * size.width + x]);
        }
    }
    if (!image.save(QString::fromStdString(shot(name)))) {
        throw std::runtime_error("cannot write " + shot(name));
    }
    return image;
}

QImage DriverSession::saved(const std::string& name) const {
    QImage image;
    if (!image.load(QString::fromStdString(shot(name)))) {
        throw std::runtime_error("cannot read " + shot(name));
    }
    return image;
}

std::string DriverSession::sizeText(int width, int height) {
    return std::to_string(width) + "x" + std::to_string(height);
}

// After a move to another screen Wine keeps the frame at its first size, and the client area
// may cut the content off.
ScreenshotCheck DriverSession::check(const std::string& mode) const {
    return {
        screenshotCheckMode(mode), shown().scrolledX(), scale_, options_.buttonFace, moved_, {}};
}

void DriverSession::shows(const std::string& mode, const std::string& name) {
    const ScreenshotCheck wanted = check(mode);
    const std::string reportFile = options_.work + "/" + name + ".txt";
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    for (;;) {
        std::ostringstream report;
        const bool passed = screenshotShows(save(name, client_), form_, wanted, report);
        std::ofstream(reportFile) << report.str();
        if (passed) {
            return;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            throw std::runtime_error("the window does not show `" + mode + "`; see " + reportFile);
        }
        driver_.waitSettled();
    }
}

void DriverSession::blocks(const std::string& control, const std::string& name) {
    ScreenshotCheck wanted;
    wanted.mode = ScreenshotCheck::Mode::Blocks;
    wanted.scale = scale_;
    wanted.control = control;
    const std::string reportFile = options_.work + "/" + name + ".txt";
    std::ostringstream report;
    const bool passed =
        screenshotShows(save(name, onWindow(shown().control(control))), form_, wanted, report);
    std::ofstream(reportFile) << report.str();
    if (!passed) {
        throw std::runtime_error(control + " does not show its picture in blocks; see " +
                                 reportFile);
    }
}

// A screenshot that leaves out part of a control cannot show it as it must be: cut off in the
// middle of the control, or down to its first pixel, the check refuses it.
void DriverSession::cutRefused(const std::string& name, const std::string& control) {
    const QImage whole = saved(name);
    const Rect place = shown().control(control);
    const QImage cuts[] = {whole.copy(0, 0, place.x + place.width / 2, whole.height()),
                           whole.copy(0, 0, 1, 1)};
    for (const QImage& cut : cuts) {
        std::ostringstream report;
        if (screenshotShows(cut, form_, check("after"), report)) {
            throw std::runtime_error("the check takes " + name + ".png cut to " +
                                     sizeText(cut.width(), cut.height()));
        }
    }
}

void DriverSession::pointerOnto(const std::string& control) {
    const Rect place = shown().control(control);
    driver_.pointerTo(client_.x + place.x + place.width / 2,
                      client_.y + place.y + place.height / 2);
    driver_.waitSettled();
}

void DriverSession::click(const std::string& control) {
    pointerOnto(control);
    driver_.click();
    driver_.waitSettled();
    pointerAway();
    driver_.waitSettled();
}

// A button that does not light up under the pointer, as Wine's, shows the click by its
// pressed look, and comes back up once the program has taken the release, which clicks it.
void DriverSession::push(const std::string& control) {
    const Rect looked = onWindow(shown().control(control));
    pointerOnto(control);
    const auto changes = [&](bool down, const std::string& change) {
        const WindowDriver::Picture before = driver_.capture({looked});
        driver_.setButton(1, down);
        if (!driver_.waitUntil([&] { return driver_.capture({looked}) != before; }, 30s)) {
            throw std::runtime_error(control + " did not " + change);
        }
    };
    changes(true, "show pressed");
    changes(false, "come back up");
    driver_.pointerAway();
    driver_.waitSettled();
}

void DriverSession::button(int number, const std::string& control, int x, int y) {
    const Rect place = shown().control(control);
    driver_.pointerTo(client_.x + place.x + scale_.toScreen(x),
                      client_.y + place.y + scale_.toScreen(y));
    driver_.waitSettled();
    driver_.click(number);
    driver_.waitSettled();
}

void DriverSession::resize(int width, int height) {
    const Size want{scale_.toScreen(width) + frame_.width, scale_.toScreen(height) + frame_.height};
    driver_.resize(want);
    Size got;
    if (!driver_.waitUntil(
            [&] {
                got = driver_.windowSize();
                return got.width == want.width && got.height == want.height;
            },
            20s)) {
        throw std::runtime_error("the window is " + sizeText(got.width, got.height) + ", not " +
                                 sizeText(want.width, want.height));
    }
    resized_ = true;
}

// The frame, which the window manager or the program draws, stays as large as it is.
void DriverSession::restore() {
    Rect outer;
    if (!driver_.waitUntil([&] { return driver_.framedPlace(outer); }, 20s)) {
        throw std::runtime_error("the window has no frame");
    }
    const Size size = driver_.windowSize();
    const Rect want = storedOuter();
    driver_.resize(
        {want.width - (outer.width - size.width), want.height - (outer.height - size.height)});
    checkPlace();
    readClientArea();
}

void DriverSession::clientWidth(int width) {
    const int want = scale_.toScreen(width);
    if (!driver_.waitUntil(
            [&] {
                readClientArea();
                return client_.width == want;
            },
            20s)) {
        throw std::runtime_error("the client area is " + sizeText(client_.width, client_.height) +
                                 " screen pixels, not " + std::to_string(want) + " wide");
    }
}

void DriverSession::wheel(int notches, bool sideways) {
    driver_.pointerTo(client_.x + scale_.toScreen(kRest.x), client_.y + scale_.toScreen(kRest.y));
    driver_.clickHolding(notches < 0 ? kWheelAway : kWheelTowards, std::abs(notches),
                         sideways ? chord("shift") : std::vector<std::uint32_t>{});
    driver_.waitSettled();
}

// Clicks the scroll bar's arrow toward `toward`, up, down, left or right: a few pixels into the
// bar that stands along the client area's right or bottom edge, at that end of it.
void DriverSession::arrow(const std::string& toward) {
    constexpr int kInto = 3;
    const int right = client_.x + client_.width, bottom = client_.y + client_.height;
    const std::map<std::string, Point> arrows{{"up", {right + kInto, client_.y + kInto}},
                                              {"down", {right + kInto, bottom - kInto}},
                                              {"left", {client_.x + kInto, bottom + kInto}},
                                              {"right", {right - kInto, bottom + kInto}}};
    const auto found = arrows.find(toward);
    if (found == arrows.end()) {
        throw std::runtime_error("a scroll bar has no arrow " + toward);
    }
    driver_.pointerTo(found->second.x, found->second.y);
    driver_.waitSettled();
    driver_.click();
    driver_.waitSettled();
}

// Windows' scroll bars count screen pixels, Qt's the form's.
void DriverSession::scrolled(int linesX, int linesY) {
    const int line = scale_.windows() ? scale_.toScreen(kScrollLine) : kScrollLine;
    const Point there{linesX * line, linesY * line};
    const Rect place = onWindow(shown().scrolledTo(there.x, there.y).control(start_));
    const WindowDriver::Picture& atRest = opened_.at(start_);
    if (!driver_.waitUntil([&] { return driver_.capture({place}) == atRest; }, 20s)) {
        const std::string name =
            "not-scrolled-to-" + std::to_string(there.x) + "-" + std::to_string(there.y);
        save(name, client_);
        throw std::runtime_error("Start is not where a window scrolled to " +
                                 std::to_string(there.x) + ", " + std::to_string(there.y) +
                                 " screen pixels shows it; see " + shot(name));
    }
    scrolled_ = there;
}
