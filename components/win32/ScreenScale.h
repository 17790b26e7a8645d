#pragma once

// A form's pixels are laid out for a screen of its PixelsPerInch. The program's manifest declares
// it DPI-aware, so Windows does not stretch its windows: the form's pixels are scaled to the
// screen's dots per inch here, and a picture's pixels become blocks of whole screen pixels, as
// nearest-neighbour scaling makes them, with no colour blended. A window moved to a screen of
// another scale is told that screen's dots per inch and takes them on.

#include <windows.h>

class ScreenScale {
public:
    explicit ScreenScale(int formPixelsPerInch)
        : form_(formPixelsPerInch), screen_(startingScreenPixelsPerInch()) {}

    // A place or length in the form's pixels, rounded to the screen's.
    int toScreen(int pixels) const { return MulDiv(pixels, screen_, form_); }
    // The form's pixel that the screen pixel `pixel`, counted from a picture's corner, shows.
    int toForm(int pixel) const { return pixel * form_ / screen_; }
    int screenPixelsPerInch() const { return screen_; }
    void moveToScreen(int screenPixelsPerInch) { screen_ = screenPixelsPerInch; }

    // Whether each of the form's pixels is one screen pixel.
    bool oneToOne() const { return form_ == screen_; }
    // How many screen pixels show `pixels` of the form's, the last in part.
    int covering(int pixels) const { return (pixels * screen_ + form_ - 1) / form_; }

private:
    static int startingScreenPixelsPerInch() {
        HDC screen = GetDC(nullptr);
        const int perInch = GetDeviceCaps(screen, LOGPIXELSY);
        ReleaseDC(nullptr, screen);
        return perInch;
    }

    int form_;
    int screen_;
};
