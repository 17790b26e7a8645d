#pragma once

// Where a window shows the form's controls, stated once for every test and benchmark that clicks
// or photographs one, from the form file alone.
//
// The content reaches as far as its controls do, each at its stored place plus the stored scroll
// position. A window opens scrolled to the stored position, as far as the content reaches beyond
// its client area, and never before the content's start; each control then stands as much further
// right, or down, as the window is scrolled less than the stored position.
//
// The form's pixels are laid out for a screen of 96 dots per inch. Qt scales them by its scale
// factor and cuts each place and length to whole screen pixels, scrolling in the form's pixels;
// Windows scales them by its dots per inch over 96, each rounded to the nearest screen pixel, and
// scrolls in screen pixels.

#include <string>

#include "FormDescription.h"

struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
};

struct Size {
    int width = 0, height = 0;
};

// How a screen scales the form's pixels: by Qt's scale factor, or by Windows' dots per inch over
// the form's 96.
class FormScale {
public:
    static FormScale qt(double factor) { return {factor, 0}; }
    static FormScale windows(int dotsPerInch) { return {dotsPerInch / 96.0, dotsPerInch}; }

    // A place or length in the form's pixels, in screen pixels.
    int toScreen(int pixels) const;
    // How many of the form's pixels `pixels` screen pixels show, a last one shown in part counted.
    int toForm(int pixels) const;
    // Screen pixels to one of the form's.
    double factor() const { return factor_; }
    bool windows() const { return dotsPerInch_ > 0; }
    int dotsPerInch() const { return dotsPerInch_; }

private:
    FormScale(double factor, int dotsPerInch) : factor_(factor), dotsPerInch_(dotsPerInch) {}

    double factor_;
    int dotsPerInch_;  // 0 on Qt
};

class ShownForm {
public:
    // The window as it opens with a client area of `client` screen pixels.
    ShownForm(const FormDescription& form, FormScale scale, Size client);

    // The client area's screen place of the control `name`, or of the stored rectangle `place`.
    Rect control(const std::string& name) const;
    Rect place(Rect stored) const;
    // The client area's screen place of the whole content, as far as its controls reach.
    Rect content() const;
    // How far the window is scrolled, as its scroll bars count: on Qt in the form's pixels, on
    // Windows in screen pixels.
    int scrolledX() const { return scrolledX_; }
    int scrolledY() const { return scrolledY_; }
    // The same window scrolled to (x, y) instead, as its scroll bars count.
    ShownForm scrolledTo(int x, int y) const;
    // On Windows, the same window moved to a screen that scales the form by `scale`, its client
    // area now `client` large: it shows the same place of the content, its scroll position
    // rounded to the new screen's pixels, as far as the content reaches beyond the client area.
    ShownForm movedTo(FormScale scale, Size client) const;

private:
    int opening(int content, int client, int stored) const;
    int carried(int scrolled, FormScale to, int content, int client) const;
    int toClient(int content, int scrolled) const;

    const FormDescription* form_;
    FormScale scale_;
    int scrolledX_, scrolledY_;
};
