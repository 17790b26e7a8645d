// Runs the program in a window on the X server DISPLAY names and takes it through a list of steps
// as a person would, checking what the window shows against the form file, which the tests' own
// reader reads: every place comes from there, through ShownForm.
//
//   window-driver [OPTION]... FORM_FILE STEP... -- PROGRAM [ARGUMENT]...
//
//   --scale S            Qt's scale factor on this screen; 1 when left out
//   --dpi D              the Windows program on a screen of D dots per inch
//   --work DIR           where the screenshots and the check's reports go; . when left out
//   --check PROGRAM      the screenshot check (tests/window/ScreenshotCheck.cpp)
//   --button-face RRGGBB the desktop's button face, which the form's clBtnFace shows as
//   --client-area COMMAND  a command that prints where the client area stands on the screen, as
//                        X Y WIDTH HEIGHT, for a program that draws its own frame inside its X
//                        window, as Wine's do; otherwise the X window is the client area
//   --wayland L,R,T,B    the program is a Wayland client of a desktop shown as the one X window
//                        on the display, weston's output, and draws its own decorations, L, R, T
//                        and B pixels wide left, right, top and bottom: its window is what differs
//                        from the bare desktop, and the pointer rests at the desktop's bottom-right
//                        corner, where weston places no window
//   --close-button X,Y   with --wayland, the centre of the decorations' close button, X and Y
//                        pixels from the window's top-right corner with its decorations
//   --dpi-changed COMMAND  a command that, given DOTS_PER_INCH LEFT TOP WIDTH HEIGHT, tells the
//                        Windows program's window it is on a screen of that many dots per inch,
//                        with the place and size, frame included, Windows suggests for it there
//   --artwork PREFIX     the program's icon artwork, PREFIX-SIZE.png for each size it has
//
// Steps, each one word and its arguments:
//
//   open                 starts the program; waits until its window, titled with the form's
//                        caption, has been drawn all over and has gone quiet, and keeps how each
//                        control looks then; with --wayland, until the desktop shows it and has
//                        gone quiet
//   place                the framed window stands where the form says and is as large, scaled;
//                        on Qt scaled, within a screen pixel and the rounding of the frame
//   size                 the window with its decorations is as large as the form says, within
//                        20 s: where it stands is a Wayland desktop's to choose
//   shows MODE NAME      the client area, as DIR/NAME.png, passes `check MODE` within 20 s; the
//                        check's report in DIR/NAME.txt. After `dpi`, where Wine keeps the frame
//                        at its first size and the client area may cut the content off, the part
//                        inside it
//   changed CONTROL      within 20 s the control looks otherwise than as the window opened
//   unchanged CONTROL    within 20 s the control looks as it did as the window opened
//   picture CONTROL NAME the control as the window shows it now, as DIR/NAME.png
//   filled CONTROL       within 10 s the control shows its stored colour in every pixel inside
//                        the two outermost rings of screen pixels, its border
//   resize WIDTH HEIGHT  asks for a client area WIDTH x HEIGHT of the form's pixels, scaled,
//                        either `content` for as far as the controls reach, the frame as large as
//                        when the window opened; waits until the window is that large. The steps
//                        after it, but further resizes and turns of the wheel, read anew where
//                        the client area stands
//   restore              gives the framed window its stored size back and waits, as `place` does,
//                        until it stands where the form says and is as large
//   client-width WIDTH   within 20 s the client area is WIDTH of the form's pixels wide, scaled,
//                        or `content`, as far as the controls reach
//   wheel N              turns the pointer's wheel N notches towards the person, away when N is
//                        negative, with the pointer resting on bare background, and waits until
//                        the window is quiet
//   wheel-shift N        the same with Shift held down, which scrolls sideways
//   scrolled X Y         within 20 s Start, at rest, looks as it did as the window opened, where a
//                        window scrolled X and Y of its scroll bars' lines (8 of the form's
//                        pixels, scaled) from the content's corner shows it; from then on the
//                        window counts as scrolled there
//   dpi D                tells the window it has moved to a screen of D dots per inch, suggesting
//                        the place and size the form gives it there, and waits as `place` does;
//                        from then on the form is scaled for that screen and the window counts
//                        as showing the same place of its content
//   icons SIZES          within 20 s the window's icons, as the X server has them, are the
//                        artwork's at each size the artwork has, and there is one of each of the
//                        comma-separated SIZES, in the form's pixels scaled
//   hears COMMAND        within 20 s the shell command COMMAND, a screen reader's probe, prints
//                        for each control, in any order, a line of the screen place of its
//                        top-left corner as X Y, a tab, its accessible name or, for a button
//                        without one, its caption, a tab and its accessible description
//   click CONTROL        clicks the middle of the control named CONTROL and waits until the
//                        window is quiet again, the pointer out of the way
//   push CONTROL         holds the pointer's button down on the middle of the control until it
//                        looks otherwise, pressed, within 30 s, then lets go and waits as long
//                        until it changes again, back up; the pointer then out of the way
//   button N CONTROL X Y presses and releases the pointer's button N on the point (X, Y) of the
//                        control named CONTROL, in the form's pixels from its top-left corner,
//                        and waits until the window is quiet; the pointer stays there
//   key CHORD            presses the keys of CHORD, such as a, Tab, ctrl+v or shift+Insert, and
//                        waits until the window is quiet
//   storm SEED COUNT     sends COUNT keys and clicks drawn from the random sequence seeded with
//                        SEED: keys of the storm's set, clicks anywhere on the content the client
//                        area shows; says how many of each it sent, and the seed
//   paste-check CONTROL NAME  within 5 s the text box CONTROL shows the end of a paste of a
//                        first line, many empty ones and a last line: the top third of its
//                        inside one colour only, the rest more; otherwise DIR/NAME.png shows it
//   prints COMMAND FILE  within 20 s the shell command COMMAND, a probe of the window, prints what
//                        FILE holds, its line ends CR LF read as LF; otherwise says what it printed
//   same NAME NAME       the two screenshots are alike in every pixel
//   run COMMAND          runs the shell command COMMAND, which must succeed, then waits until the
//                        window is quiet: what a screen reader or another client does meanwhile
//   close                asks the window to close, with --wayland by a click on its close
//                        button; the program ends with status 0
//
// After every step before `close` the program must still be running.
//
// Exit status 0 when every step passed, 1 with the failed step and the reason otherwise, 2 for a
// command line it cannot follow.

#include <QImage>
#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "FormDescription.h"
#include "ShownForm.h"
#include "WindowDriver.h"
#include "WindowIcons.h"

namespace {

using namespace std::chrono_literals;

struct Options {
    ScreenScale scale = ScreenScale::qt(1);
    std::string work = ".";
    std::string check;
    std::string buttonFace = "EFEFEF";
    std::string clientArea;
    std::vector<int> decorations;  // left, right, top and bottom; empty on a plain X display
    std::vector<int> closeButton;
    std::string dpiChanged;
    std::string artwork;
    std::string formFile;
    std::vector<std::vector<std::string>> steps;
    std::vector<std::string> program;
};

int usage() {
    std::cerr << "usage: window-driver [--scale S | --dpi D] [--work DIR] [--check PROGRAM]"
                 " [--button-face RRGGBB] [--client-area COMMAND] [--dpi-changed COMMAND]"
                 " [--artwork PREFIX] [--wayland L,R,T,B --close-button X,Y]"
                 " FORM_FILE STEP... -- PROGRAM [ARGUMENT]...\n";
    return 2;
}

// How many words each step takes after its own.
int argumentsOf(const std::string& step) {
    if (step == "open" || step == "place" || step == "size" || step == "restore" ||
        step == "close") {
        return 0;
    }
    if (step == "click" || step == "push" || step == "run" || step == "key" || step == "changed" ||
        step == "unchanged" || step == "filled" || step == "client-width" || step == "wheel" ||
        step == "wheel-shift" || step == "dpi" || step == "icons" || step == "hears") {
        return 1;
    }
    if (step == "shows" || step == "same" || step == "storm" || step == "paste-check" ||
        step == "prints" || step == "picture" || step == "resize" || step == "scrolled") {
        return 2;
    }
    if (step == "button") {
        return 4;
    }
    return -1;
}

// The `count` numbers of a list such as 3,3,30,3; throws std::invalid_argument for any other.
std::vector<int> numbers(const std::string& list, std::size_t count) {
    std::vector<int> read;
    std::istringstream words(list);
    for (std::string word; std::getline(words, word, ',');) {
        std::size_t end = 0;
        read.push_back(std::stoi(word, &end));
        if (end != word.size()) {
            throw std::invalid_argument(list);
        }
    }
    if (read.size() != count) {
        throw std::invalid_argument(list);
    }
    return read;
}

bool parse(int argc, char** argv, Options& options) {
    int i = 1;
    for (; i + 1 < argc && std::string(argv[i]).starts_with("--"); i += 2) {
        const std::string option = argv[i], value = argv[i + 1];
        if (option == "--scale") {
            options.scale = ScreenScale::qt(std::stod(value));
        } else if (option == "--dpi") {
            options.scale = ScreenScale::windows(std::stoi(value));
        } else if (option == "--work") {
            options.work = value;
        } else if (option == "--check") {
            options.check = value;
        } else if (option == "--button-face") {
            options.buttonFace = value;
        } else if (option == "--client-area") {
            options.clientArea = value;
        } else if (option == "--wayland") {
            options.decorations = numbers(value, 4);
        } else if (option == "--close-button") {
            options.closeButton = numbers(value, 2);
        } else if (option == "--dpi-changed") {
            options.dpiChanged = value;
        } else if (option == "--artwork") {
            options.artwork = value;
        } else {
            return false;
        }
    }
    if (i >= argc) {
        return false;
    }
    options.formFile = argv[i++];
    while (i < argc && std::string(argv[i]) != "--") {
        const int count = argumentsOf(argv[i]);
        if (count < 0 || i + count >= argc) {
            return false;
        }
        options.steps.emplace_back(argv + i, argv + i + 1 + count);
        i += 1 + count;
    }
    options.program.assign(argv + std::min(i + 1, argc), argv + argc);
    return !options.program.empty() && options.decorations.empty() == options.closeButton.empty();
}

// The command's exit status, or -1 when it could not be run.
int run(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// What the command printed, CR LF read as LF.
std::string output(const std::string& command) {
    std::string text;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        for (int c; (c = std::fgetc(pipe)) != EOF;) {
            if (c != '\r') {
                text += char(c);
            }
        }
        pclose(pipe);
    }
    return text;
}

std::string quoted(const std::string& word) {
    std::string text = "'";
    for (char c : word) {
        text += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return text + "'";
}

// The X key symbol of a key named as xdotool names it: a letter, a digit or one of the keys below.
std::uint32_t keySymbol(const std::string& name) {
    static const std::map<std::string, std::uint32_t> named{
        {"ctrl", 0xffe3},   {"shift", 0xffe1},  {"space", 0x20},       {"Tab", 0xff09},
        {"Return", 0xff0d}, {"Escape", 0xff1b}, {"BackSpace", 0xff08}, {"Insert", 0xff63},
        {"Home", 0xff50},   {"Left", 0xff51},   {"Up", 0xff52},        {"Right", 0xff53},
        {"Down", 0xff54}};
    if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0]))) {
        return std::uint32_t(name[0]);
    }
    const auto found = named.find(name);
    if (found == named.end()) {
        throw std::runtime_error("no key is named " + name);
    }
    return found->second;
}

std::vector<std::uint32_t> chord(const std::string& keys) {
    std::vector<std::uint32_t> symbols;
    std::istringstream words(keys);
    for (std::string name; std::getline(words, name, '+');) {
        symbols.push_back(keySymbol(name));
    }
    return symbols;
}

// What a person types into the window at random: letters, moving and deleting, and the keys that
// copy, cut, paste, undo and move the focus.
const std::vector<std::string> kStormKeys{"a",      "b",
                                          "c",      "d",
                                          "e",      "f",
                                          "g",      "h",
                                          "i",      "j",
                                          "k",      "l",
                                          "m",      "n",
                                          "o",      "p",
                                          "q",      "r",
                                          "s",      "t",
                                          "u",      "v",
                                          "w",      "x",
                                          "y",      "z",
                                          "Tab",    "shift+Tab",
                                          "Escape", "Return",
                                          "space",  "BackSpace",
                                          "ctrl+v", "ctrl+c",
                                          "ctrl+x", "ctrl+a",
                                          "ctrl+z", "shift+Insert",
                                          "Left",   "Right",
                                          "Up",     "Down"};

class Session {
public:
    Session(const Options& options, const FormDescription& form)
        : options_(options),
          form_(form),
          scale_(options.scale),
          start_(startButton(form)),
          driver_(form.text("Caption")) {}

    void step(const std::vector<std::string>& step) {
        const std::string& name = step[0];
        // A resize leaves the client area's corner where it is, which is all the wheel needs: a run
        // of resizes and turns of the wheel follows one upon the other without the client area's
        // reader in between.
        if (resized_ && name != "resize" && name != "wheel" && name != "wheel-shift") {
            readClientArea();
            resized_ = false;
        }
        if (name == "open" && wayland()) {
            openOnDesktop();
        } else if (name == "open") {
            open();
        } else if (name == "place") {
            checkPlace();
        } else if (name == "size") {
            checkSize();
        } else if (name == "shows") {
            shows(step[1], step[2]);
        } else if (name == "click") {
            click(step[1]);
        } else if (name == "push") {
            push(step[1]);
        } else if (name == "same") {
            if (run(options_.check + " same " + quoted(shot(step[1])) + " " +
                    quoted(shot(step[2]))) != 0) {
                throw std::runtime_error(step[1] + ".png and " + step[2] + ".png differ");
            }
        } else if (name == "run") {
            if (run(step[1]) != 0) {
                throw std::runtime_error("the command failed");
            }
            driver_.waitSettled();
        } else if (name == "button") {
            button(std::stoi(step[1]), step[2], std::stoi(step[3]), std::stoi(step[4]));
        } else if (name == "key") {
            driver_.press(chord(step[1]));
            driver_.waitSettled();
        } else if (name == "storm") {
            storm(std::stoul(step[1]), std::stoi(step[2]));
        } else if (name == "prints") {
            prints(step[1], step[2]);
        } else if (name == "paste-check") {
            pasteCheck(step[1], step[2]);
        } else if (name == "changed" || name == "unchanged") {
            looksAsOpened(step[1], name == "unchanged");
        } else if (name == "picture") {
            save(step[2], onWindow(shown().control(step[1])));
        } else if (name == "filled") {
            filled(step[1]);
        } else if (name == "resize") {
            resize(formLength(step[1], form_.contentWidth()),
                   formLength(step[2], form_.contentHeight()));
        } else if (name == "restore") {
            restore();
        } else if (name == "client-width") {
            clientWidth(formLength(step[1], form_.contentWidth()));
        } else if (name == "wheel" || name == "wheel-shift") {
            wheel(std::stoi(step[1]), name == "wheel-shift");
        } else if (name == "scrolled") {
            scrolled(std::stoi(step[1]), std::stoi(step[2]));
        } else if (name == "dpi") {
            moveToScreen(std::stoi(step[1]));
        } else if (name == "icons") {
            icons(step[1]);
        } else if (name == "hears") {
            hears(step[1]);
        } else if (name == "close" && wayland()) {
            clickCloseButton();
            driver_.waitExit();
            return;
        } else if (name == "close") {
            driver_.requestClose();
            driver_.waitExit();
            return;
        }
        if (!driver_.running()) {
            throw std::runtime_error("the program ended");
        }
    }

private:
    struct Point {
        int x = 0, y = 0;
    };

    static std::string startButton(const FormDescription& form) {
        for (const FormDescription& control : form.controls) {
            if (control.className == "TButton" && control.has("Caption") &&
                control.text("Caption") == "Start") {
                return control.name;
            }
        }
        throw std::runtime_error("the form has no button captioned Start");
    }

    // A length in the form's pixels, or `content`, as far as the controls reach.
    static int formLength(const std::string& word, int content) {
        return word == "content" ? content : std::stoi(word);
    }

    ShownForm shown() const {
        const ShownForm opened(form_, scale_, {client_.width, client_.height});
        return scrolled_ ? opened.scrolledTo(scrolled_->x, scrolled_->y) : opened;
    }

    // The window's place of the client area's rectangle `place`, as much of it as the client
    // area shows.
    Rect onWindow(Rect place) const {
        const int left = std::max(0, place.x), top = std::max(0, place.y);
        const int right = std::min(client_.width, place.x + place.width);
        const int bottom = std::min(client_.height, place.y + place.height);
        return {client_.x + left, client_.y + top, std::max(0, right - left),
                std::max(0, bottom - top)};
    }

    // Each control's look is kept as the window opens, its scroll position the stored one.
    void open() {
        driver_.spawn(options_.program);
        driver_.waitDrawn({}, {});
        driver_.waitSettled();
        scrolled_.reset();
        moved_ = false;
        readClientArea();
        const Size size = driver_.windowSize();
        frame_ = {size.width - client_.width, size.height - client_.height};
        opened_.clear();
        for (const FormDescription& control : form_.controls) {
            opened_[control.name] = driver_.capture({onWindow(shown().control(control.name))});
        }
    }

    Rect storedOuter() const {
        return {scale_.toScreen(form_.integer("Left")), scale_.toScreen(form_.integer("Top")),
                scale_.toScreen(form_.integer("Width")), scale_.toScreen(form_.integer("Height"))};
    }

    void looksAsOpened(const std::string& control, bool same) {
        const Rect place = onWindow(shown().control(control));
        const WindowDriver::Picture& opened = opened_.at(control);
        if (!driver_.waitUntil([&] { return (driver_.capture({place}) == opened) == same; }, 20s)) {
            throw std::runtime_error(
                control + (same ? " does not look as it did" : " still looks as it did") +
                " as the window opened");
        }
    }

    // The border is two screen pixels wide on every screen.
    void filled(const std::string& control) {
        const Rect place = shown().control(control);
        const Rect inside{client_.x + place.x + 2, client_.y + place.y + 2, place.width - 4,
                          place.height - 4};
        const QColor color = fixedColor(form_.control(control).text("Color"));
        if (!color.isValid()) {
            throw std::runtime_error(control + " stores no fixed colour");
        }
        const std::uint32_t want = color.rgb() & 0xffffff;
        std::ptrdiff_t differing = 0;
        const bool filled = driver_.waitUntil(
            [&] {
                const WindowDriver::Picture pixels = driver_.capture({inside});
                differing = pixels.empty() ? 1
                                           : std::count_if(pixels.begin(), pixels.end(),
                                                           [&](auto p) { return p != want; });
                return differing == 0;
            },
            10s);
        if (!filled) {
            save(control + "-unfilled", client_);
            throw std::runtime_error(control + " is not its stored colour in " +
                                     std::to_string(differing) + " pixels inside its border; see " +
                                     shot(control + "-unfilled"));
        }
    }

    void resize(int width, int height) {
        const Size want{scale_.toScreen(width) + frame_.width,
                        scale_.toScreen(height) + frame_.height};
        driver_.resize(want);
        Size got;
        if (!driver_.waitUntil(
                [&] {
                    got = driver_.windowSize();
                    return got.width == want.width && got.height == want.height;
                },
                20s)) {
            throw std::runtime_error(
                "the window is " + std::to_string(got.width) + "x" + std::to_string(got.height) +
                ", not " + std::to_string(want.width) + "x" + std::to_string(want.height));
        }
        resized_ = true;
    }

    // The frame, which the window manager or the program draws, stays as large as it is.
    void restore() {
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

    void clientWidth(int width) {
        const int want = scale_.toScreen(width);
        if (!driver_.waitUntil(
                [&] {
                    readClientArea();
                    return client_.width == want;
                },
                20s)) {
            throw std::runtime_error("the client area is " + std::to_string(client_.width) + "x" +
                                     std::to_string(client_.height) + " screen pixels, not " +
                                     std::to_string(want) + " wide");
        }
    }

    void wheel(int notches, bool sideways) {
        driver_.pointerTo(client_.x + scale_.toScreen(kRest.x),
                          client_.y + scale_.toScreen(kRest.y));
        driver_.clickHolding(notches < 0 ? kWheelAway : kWheelTowards, std::abs(notches),
                             sideways ? chord("shift") : std::vector<std::uint32_t>{});
        driver_.waitSettled();
    }

    // Windows' scroll bars count screen pixels, Qt's the form's.
    void scrolled(int linesX, int linesY) {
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

    void moveToScreen(int dotsPerInch) {
        if (!scale_.windows()) {
            throw std::runtime_error("only the Windows program is told of a new screen");
        }
        const ShownForm before = shown();
        scale_ = ScreenScale::windows(dotsPerInch);
        const Rect suggested = storedOuter();
        if (run(options_.dpiChanged + " " + std::to_string(dotsPerInch) + " " +
                std::to_string(suggested.x) + " " + std::to_string(suggested.y) + " " +
                std::to_string(suggested.width) + " " + std::to_string(suggested.height)) != 0) {
            throw std::runtime_error("the window could not be told of the new screen");
        }
        checkPlace();
        readClientArea();
        const ShownForm moved = before.movedTo(scale_, {client_.width, client_.height});
        scrolled_ = Point{moved.scrolledX(), moved.scrolledY()};
        moved_ = true;
    }

    void icons(const std::string& sizes) {
        std::vector<int> screenSizes;
        std::istringstream words(sizes);
        for (std::string size; std::getline(words, size, ',');) {
            screenSizes.push_back(scale_.toScreen(std::stoi(size)));
        }
        std::vector<std::string> differences;
        if (!driver_.waitUntil(
                [&] {
                    differences = iconDifferences(driver_.numbers("_NET_WM_ICON"), options_.artwork,
                                                  screenSizes);
                    return differences.empty();
                },
                20s)) {
            std::string text;
            for (const std::string& difference : differences) {
                text += (text.empty() ? "" : "; ") + difference;
            }
            throw std::runtime_error(text);
        }
    }

    static std::vector<std::string> sortedLines(const std::string& text) {
        std::vector<std::string> lines;
        std::istringstream stream(text);
        for (std::string line; std::getline(stream, line);) {
            lines.push_back(line);
        }
        std::sort(lines.begin(), lines.end());
        return lines;
    }

    // What the form stores for a screen reader to say of each control, beside its place.
    std::string storedTexts() {
        const Rect window = driver_.screenPlace();
        std::string text;
        for (const FormDescription& control : form_.controls) {
            const Rect place = shown().control(control.name);
            const std::string name = control.has("AccessibleName") ? control.text("AccessibleName")
                                     : control.has("Caption")      ? control.text("Caption")
                                                                   : "";
            const std::string description =
                control.has("AccessibleDescription") ? control.text("AccessibleDescription") : "";
            text += std::to_string(window.x + client_.x + place.x) + " " +
                    std::to_string(window.y + client_.y + place.y) + "\t" + name + "\t" +
                    description + "\n";
        }
        return text;
    }

    void hears(const std::string& command) {
        const std::vector<std::string> want = sortedLines(storedTexts());
        std::vector<std::string> got;
        if (!driver_.waitUntil(
                [&] {
                    got = sortedLines(output(command));
                    return got == want;
                },
                20s)) {
            std::string text = "a screen reader hears\n";
            for (const std::string& line : got) {
                text += line + "\n";
            }
            text += "not\n";
            for (const std::string& line : want) {
                text += line + "\n";
            }
            throw std::runtime_error(text);
        }
    }

    // Where the client area stands in the X window.
    void readClientArea() {
        const Size size = driver_.windowSize();
        client_ = {0, 0, size.width, size.height};
        if (options_.clientArea.empty()) {
            return;
        }
        FILE* output = popen(options_.clientArea.c_str(), "r");
        Rect screen;
        const bool read = output && std::fscanf(output, "%d %d %d %d", &screen.x, &screen.y,
                                                &screen.width, &screen.height) == 4;
        if (output) {
            pclose(output);
        }
        if (!read) {
            throw std::runtime_error("the client area could not be read");
        }
        const Rect window = driver_.screenPlace();
        client_ = {screen.x - window.x, screen.y - window.y, screen.width, screen.height};
    }

    bool wayland() const { return !options_.decorations.empty(); }

    // A Wayland desktop draws the pointer itself, over every window, and keeps it where it last
    // was when the pointer leaves it; it rests at the desktop's corner, where weston places no
    // window.
    void pointerAway() {
        if (wayland()) {
            const Size desktop = driver_.windowSize();
            driver_.pointerTo(desktop.width - 1, desktop.height - 1);
        } else {
            driver_.pointerAway();
        }
    }

    // The bare desktop is photographed with the pointer at rest, so that later the window is all
    // that differs from it.
    void openOnDesktop() {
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
        if (outer_.x + outer_.width >= desktop.width &&
            outer_.y + outer_.height >= desktop.height) {
            throw std::runtime_error(
                "the window covers the desktop's corner, where the pointer rests");
        }
    }

    // Sets outer_, the window with its decorations, as the box around all that differs from the
    // bare desktop, and client_, inside its decorations; false while nothing differs.
    bool readOnDesktop() {
        const Size desktop = driver_.windowSize();
        const WindowDriver::Picture shown =
            driver_.capture({{0, 0, desktop.width, desktop.height}});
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

    void checkSize() {
        if (!wayland()) {
            throw std::runtime_error(
                "size is read off a Wayland desktop; place checks a framed window");
        }
        const Size want{options_.scale.toScreen(form_.integer("Width")),
                        options_.scale.toScreen(form_.integer("Height"))};
        const bool sized = driver_.waitUntil(
            [&] {
                return readOnDesktop() && outer_.width == want.width &&
                       outer_.height == want.height;
            },
            20s);
        if (!sized) {
            throw std::runtime_error(
                "the window with its decorations is " + std::to_string(outer_.width) + "x" +
                std::to_string(outer_.height) + ", not " + std::to_string(want.width) + "x" +
                std::to_string(want.height));
        }
    }

    // Lit up under the pointer before it is clicked, as a person's pointer lights it.
    void clickCloseButton() {
        driver_.pointerTo(outer_.x + outer_.width + options_.closeButton[0],
                          outer_.y + options_.closeButton[1]);
        driver_.waitSettled();
        driver_.click();
    }

    std::string shot(const std::string& name) const { return options_.work + "/" + name + ".png"; }

    void checkPlace() {
        const Rect want{
            scale_.toScreen(form_.integer("Left")), scale_.toScreen(form_.integer("Top")),
            scale_.toScreen(form_.integer("Width")), scale_.toScreen(form_.integer("Height"))};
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
            throw std::runtime_error("the framed window is " + std::to_string(got.width) + "x" +
                                     std::to_string(got.height) + "+" + std::to_string(got.x) +
                                     "+" + std::to_string(got.y) + ", not " +
                                     std::to_string(want.width) + "x" +
                                     std::to_string(want.height) + "+" + std::to_string(want.x) +
                                     "+" + std::to_string(want.y));
        }
    }

    void save(const std::string& name, Rect area) {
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
    }

    std::string checkCommand(const std::string& mode, const std::string& name) const {
        const std::string scale = scale_.windows() ? "dpi:" + std::to_string(scale_.dotsPerInch())
                                                   : std::to_string(scale_.factor());
        const std::string edges =
            moved_ ? " " + std::to_string(client_.width) + " " + std::to_string(client_.height)
                   : std::string();
        return options_.check + " " + mode + " " + quoted(options_.formFile) + " " +
               quoted(shot(name)) + " 0 0 " + std::to_string(shown().scrolledX()) + " " + scale +
               " " + options_.buttonFace + edges + " >" +
               quoted(options_.work + "/" + name + ".txt");
    }

    void shows(const std::string& mode, const std::string& name) {
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        for (;;) {
            save(name, client_);
            if (run(checkCommand(mode, name)) == 0) {
                return;
            }
            if (std::chrono::steady_clock::now() >= deadline) {
                throw std::runtime_error("the window does not show `" + mode + "`; see " +
                                         options_.work + "/" + name + ".txt");
            }
            driver_.waitSettled();
        }
    }

    void click(const std::string& control) {
        const Rect place = shown().control(control);
        driver_.pointerTo(client_.x + place.x + place.width / 2,
                          client_.y + place.y + place.height / 2);
        driver_.waitSettled();
        driver_.click();
        driver_.waitSettled();
        pointerAway();
        driver_.waitSettled();
    }

    // A button that does not light up under the pointer, as Wine's, shows the click by its
    // pressed look, and comes back up once the program has taken the release, which clicks it.
    void push(const std::string& control) {
        const Rect place = shown().control(control);
        const Rect looked = onWindow(place);
        driver_.pointerTo(client_.x + place.x + place.width / 2,
                          client_.y + place.y + place.height / 2);
        driver_.waitSettled();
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

    void button(int number, const std::string& control, int x, int y) {
        const Rect place = shown().control(control);
        driver_.pointerTo(client_.x + place.x + scale_.toScreen(x),
                          client_.y + place.y + scale_.toScreen(y));
        driver_.waitSettled();
        driver_.click(number);
        driver_.waitSettled();
    }

    // Each action is drawn from the sequence alone, so that a seed repeats a run; the program is
    // left to take in each for a few milliseconds and looked at after it.
    void storm(unsigned seed, int count) {
        const Rect content = shown().content();
        const int left = std::max(0, content.x), top = std::max(0, content.y);
        const int width = std::min(client_.width, content.x + content.width) - left;
        const int height = std::min(client_.height, content.y + content.height) - top;
        std::mt19937 random(seed);
        int keys = 0, clicks = 0;
        const auto started = std::chrono::steady_clock::now();
        for (int i = 0; i < count; ++i) {
            // A program that ended takes its window with it, which the next action may find first.
            const auto ended = [&] {
                return std::runtime_error("the program ended in the storm of seed " +
                                          std::to_string(seed) + ", after " + std::to_string(i) +
                                          " keys and clicks");
            };
            try {
                if (random() % 8 == 0) {
                    const int x = left + int(random() % unsigned(width));
                    const int y = top + int(random() % unsigned(height));
                    driver_.pointerTo(client_.x + x, client_.y + y);
                    driver_.click(random() % 4 ? 1 : 2);
                    ++clicks;
                } else {
                    driver_.press(chord(kStormKeys[random() % kStormKeys.size()]));
                    ++keys;
                }
                driver_.waitUntil([] { return false; }, 4ms);
            } catch (const std::runtime_error&) {
                if (!driver_.running()) {
                    throw ended();
                }
                throw;
            }
            if (!driver_.running()) {
                throw ended();
            }
        }
        driver_.waitSettled();
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
            std::chrono::steady_clock::now() - started);
        std::cout << "The storm of seed " << seed << " sent " << keys << " keys and " << clicks
                  << " clicks in " << seconds.count() << " s." << std::endl;
    }

    // How many colours the inside of the text box, past its frame and margin, shows in its top
    // `height` form pixels.
    std::size_t colorsInTop(const std::string& control, int height) {
        const Rect place = shown().control(control);
        const int margin = scale_.toScreen(4);
        const WindowDriver::Picture pixels =
            driver_.capture({{client_.x + place.x + margin, client_.y + place.y + margin,
                              place.width - 2 * margin, scale_.toScreen(height)}});
        return std::set<std::uint32_t>(pixels.begin(), pixels.end()).size();
    }

    void pasteCheck(const std::string& control, const std::string& name) {
        const int height = form_.control(control).integer("Height");
        std::size_t top = 0, whole = 0;
        const bool shown = driver_.waitUntil(
            [&] {
                top = colorsInTop(control, height / 3);
                whole = colorsInTop(control, height - 8);
                return top == 1 && whole > 1;
            },
            5s);
        if (!shown) {
            save(name, client_);
            throw std::runtime_error("the pasted end is out of sight in " + control +
                                     ": the top third of its inside " + "shows " +
                                     std::to_string(top) + " colours, not 1, or the whole of it " +
                                     std::to_string(whole) + ", not more; see " + shot(name));
        }
    }

    void prints(const std::string& command, const std::string& file) {
        std::ifstream expected(file, std::ios::binary);
        const std::string want{std::istreambuf_iterator<char>(expected), {}};
        if (!expected) {
            throw std::runtime_error("cannot read " + file);
        }
        std::string got;
        const bool printed = driver_.waitUntil(
            [&] {
                got = output(command);
                return got == want;
            },
            20s);
        if (!printed) {
            const auto differs = std::mismatch(got.begin(), got.end(), want.begin(), want.end());
            const long line = std::count(got.begin(), differs.first, '\n') + 1;
            // A long text is told by its length alone.
            throw std::runtime_error(
                "it printed " + std::to_string(got.size()) + " characters, not the " +
                std::to_string(want.size()) + " that " + file + " holds, first differing in line " +
                std::to_string(line) + (got.size() < 1000 ? ":\n" + got : std::string()));
        }
    }

    // A spot of bare background in the client area, in the form's pixels, left of Start and
    // below the source picture, where the pointer rests while the wheel turns.
    static constexpr Point kRest{8, 300};
    // The scroll bars' line, in the form's pixels.
    static constexpr int kScrollLine = 8;
    static constexpr int kWheelAway = 4, kWheelTowards = 5;

    const Options& options_;
    const FormDescription& form_;
    ScreenScale scale_;
    const std::string start_;
    WindowDriver driver_;
    Rect client_;
    // On a Wayland desktop: the desktop without the program's window, and the window with its
    // decorations.
    WindowDriver::Picture desktop_;
    Rect outer_;
    Size frame_;  // the X window's size over the client area's as the window opened
    std::optional<Point> scrolled_;  // where the window counts as scrolled, when not as it opened
    bool moved_ = false;             // to a screen of another scale
    bool resized_ = false;           // since the client area was last read
    std::map<std::string, WindowDriver::Picture> opened_;
};

}  // namespace

int main(int argc, char** argv) {
    Options options;
    try {
        if (!parse(argc, argv, options)) {
            return usage();
        }
    } catch (const std::exception&) {
        return usage();
    }
    std::string current;
    try {
        const FormDescription form = readFormDescription(options.formFile);
        Session session(options, form);
        for (const std::vector<std::string>& step : options.steps) {
            current.clear();
            for (const std::string& word : step) {
                current += (current.empty() ? "" : " ") + word;
            }
            session.step(step);
        }
    } catch (const std::exception& error) {
        std::cout << "FAILED at `" << current << "`: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
