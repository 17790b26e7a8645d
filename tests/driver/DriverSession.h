#pragma once

// The window driver's run of the program: it starts the program, takes its window through the
// steps one after the other, as a person would, and checks what the window shows against the
// form. The steps are listed in DriverSteps.cpp; those for every kind of window are in
// DriverSession.cpp, those for a window on a
// Wayland desktop in DriverSessionDesktop.cpp, those the Windows program's tests take beyond the
// others in DriverSessionWindows.cpp, and those about the text boxes in DriverSessionTextBoxes.cpp.

#include <QImage>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "DriverCommandLine.h"
#include "FormDescription.h"
#include "ScreenshotCheck.h"
#include "ShownForm.h"
#include "WindowDriver.h"

class DriverSession {
public:
    // A step the driver takes: its name, the words it takes after it as the manual names them,
    // what it does with them and what the manual says of it.
    struct Step {
        std::string name;
        std::vector<std::string> arguments;
        std::function<void(DriverSession&, const std::vector<std::string>& arguments)> take;
        std::string help;
    };
    // Every step, in the manual's order (DriverSteps.cpp).
    static const std::vector<Step>& steps();
    // The step named `name`, or null.
    static const Step* findStep(const std::string& name);

    DriverSession(const DriverOptions& options, const FormDescription& form);

    // Takes the step, its name and its words; throws std::runtime_error when it fails, when no
    // step has that name, or when the program has ended without being asked to.
    void step(const std::vector<std::string>& step);

private:
    struct Point {
        int x = 0, y = 0;
    };

    // Where the controls and the client area stand, and the screenshots of it.
    ShownForm shown() const;
    Rect onWindow(Rect place) const;
    Rect storedOuter() const;
    void readClientArea();
    std::string shot(const std::string& name) const { return options_.work + "/" + name + ".png"; }
    // Saves the area of the window as the screenshot `name`, and returns it.
    QImage save(const std::string& name, Rect area);
    QImage saved(const std::string& name) const;
    // The screenshot check of the client area as the window shows it now.
    ScreenshotCheck check(const std::string& mode) const;
    // A size as the failures tell it, WIDTHxHEIGHT.
    static std::string sizeText(int width, int height);

    // The steps for every kind of window.
    void open();
    // Keeps how each control looks as the window opens, for the steps that compare with it.
    void keepOpenedLooks();
    void checkPlace();
    void shows(const std::string& mode, const std::string& name);
    void cutRefused(const std::string& name, const std::string& control);
    void looksAsOpened(const std::string& control, bool same);
    // The pointer onto the middle of the control, the window quiet again.
    void pointerOnto(const std::string& control);
    void click(const std::string& control);
    void push(const std::string& control);
    void button(int number, const std::string& control, int x, int y);
    void resize(int width, int height);
    void restore();
    void clientWidth(int width);
    void wheel(int notches, bool sideways);
    void arrow(const std::string& toward);
    void scrolled(int linesX, int linesY);
    void same(const std::string& first, const std::string& second);
    void blocks(const std::string& control, const std::string& name);
    void close();

    // On a Wayland desktop.
    bool wayland() const { return !options_.decorations.empty(); }
    void pointerAway();
    void openOnDesktop();
    bool readOnDesktop();
    void checkSize();
    void clickCloseButton();

    // The Windows program's tests' further steps.
    void moveToScreen(int dotsPerInch);
    void icons(const std::string& sizes);
    std::string corner(const std::string& control);
    std::string storedTexts();
    void hears(const std::string& command);
    void fonts(const std::string& command);
    // Waits until `command` prints the lines of `wanted`, in any order; throws saying what it
    // printed, `what`, and what it should have.
    void printsLines(const std::string& command, const std::string& wanted,
                     const std::string& what);

    // About the text boxes.
    void filled(const std::string& control);
    std::size_t colorsInTop(const std::string& control, int height);
    void pasteCheck(const std::string& control, const std::string& name);
    void prints(const std::string& command, const std::string& file);
    void storm(unsigned seed, int count);

    // A spot of bare background in the client area, in the form's pixels, left of Start and
    // below the source picture, where the pointer rests while the wheel turns.
    static constexpr Point kRest{8, 300};
    // The scroll bars' line, in the form's pixels.
    static constexpr int kScrollLine = 8;
    static constexpr int kWheelAway = 4, kWheelTowards = 5;

    const DriverOptions& options_;
    const FormDescription& form_;
    FormScale scale_;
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
    bool closed_ = false;
    std::map<std::string, WindowDriver::Picture> opened_;
};
