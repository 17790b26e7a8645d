// The steps the Windows program's tests take beyond the others: a move to a screen of another
// scale, which only the Windows program is told of, the window's icons as the X server has them,
// and what a screen reader hears of each control.

#include <algorithm>
#include <chrono>
#include <map>
#include <sstream>
#include <stdexcept>

#include "DriverSession.h"
#include "ShellCommand.h"
#include "WindowIcons.h"

using namespace std::chrono_literals;

void DriverSession::moveToScreen(int dotsPerInch) {
    if (!scale_.windows()) {
        throw std::runtime_error("only the Windows program is told of a new screen");
    }
    const ShownForm before = shown();
    scale_ = FormScale::windows(dotsPerInch);
    const Rect suggested = storedOuter();
    if (shellStatus(options_.dpiChanged + " " + std::to_string(dotsPerInch) + " " +
                    std::to_string(suggested.x) + " " + std::to_string(suggested.y) + " " +
                    std::to_string(suggested.width) + " " + std::to_string(suggested.height)) !=
        0) {
        throw std::runtime_error("the window could not be told of the new screen");
    }
    checkPlace();
    readClientArea();
    const ShownForm moved = before.movedTo(scale_, {client_.width, client_.height});
    scrolled_ = Point{moved.scrolledX(), moved.scrolledY()};
    moved_ = true;
}

void DriverSession::icons(const std::string& sizes) {
    std::vector<int> screenSizes;
    std::istringstream words(sizes);
    for (std::string size; std::getline(words, size, ',');) {
        screenSizes.push_back(scale_.toScreen(std::stoi(size)));
    }
    std::vector<std::string> differences;
    if (!driver_.waitUntil(
            [&] {
                differences =
                    iconDifferences(driver_.numbers("_NET_WM_ICON"), options_.artwork, screenSizes);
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

namespace {

std::vector<std::string> sortedLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

}  // namespace

// Where the control's top-left corner stands on the screen, as X Y.
std::string DriverSession::corner(const std::string& control) {
    const Rect window = driver_.screenPlace();
    const Rect place = shown().control(control);
    return std::to_string(window.x + client_.x + place.x) + " " +
           std::to_string(window.y + client_.y + place.y);
}

// What the form stores for a screen reader to say of each control, beside its place, and the role
// of the control's class.
std::string DriverSession::storedTexts() {
    static const std::map<std::string, std::string> roles{
        {"TImage", "graphic"}, {"TButton", "push button"}, {"TMemo", "editable text"}};
    std::string text;
    for (const FormDescription& control : form_.controls) {
        const std::string name = control.has("AccessibleName") ? control.text("AccessibleName")
                                 : control.has("Caption")      ? control.text("Caption")
                                                               : "";
        const std::string description =
            control.has("AccessibleDescription") ? control.text("AccessibleDescription") : "";
        text += corner(control.name) + "\t" + name + "\t" + description + "\t" +
                roles.at(control.className) + "\n";
    }
    return text;
}

void DriverSession::hears(const std::string& command) {
    printsLines(command, storedTexts(), "a screen reader hears");
}

// Every control that shows text draws it in the form's font, its height scaled to the screen.
void DriverSession::fonts(const std::string& command) {
    const std::string font = std::to_string(scale_.toScreen(form_.integer("Font.Height"))) + "\t" +
                             form_.text("Font.Name");
    std::string want;
    for (const FormDescription& control : form_.controls) {
        if (control.className == "TButton" || control.className == "TMemo") {
            want += corner(control.name) + "\t" + font + "\n";
        }
    }
    printsLines(command, want, "the controls' fonts are");
}

void DriverSession::printsLines(const std::string& command, const std::string& wanted,
                                const std::string& what) {
    const std::vector<std::string> want = sortedLines(wanted);
    std::vector<std::string> got;
    if (!driver_.waitUntil(
            [&] {
                got = sortedLines(shellOutput(command));
                return got == want;
            },
            20s)) {
        std::string text = what + "\n";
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
