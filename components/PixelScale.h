#pragma once

// How a screen shows the form's pixels: `screen` of its own for every `form` of the form's, as a
// screen of 120 dots per inch shows a form laid out for 96. Places and lengths round to the nearest
// screen pixel. A picture is scaled by nearest neighbour: each screen pixel shows the picture's
// pixel it lies on, so that every picture pixel becomes a block of whole screen pixels, blocks side
// by side differ by one screen pixel at most, and no colour is blended.

#include <cstdint>

class PixelScale {
public:
    PixelScale(int formPixels, int screenPixels) : form_(formPixels), screen_(screenPixels) {}

    // A place or length in the form's pixels, in screen pixels, rounded half away from zero.
    int toScreen(int pixels) const {
        const std::int64_t twice = 2 * std::int64_t(pixels) * screen_;
        return int((twice + (twice < 0 ? -form_ : form_)) / (2 * std::int64_t(form_)));
    }
    // The form's pixel that the screen pixel `pixel`, counted from a picture's corner, shows.
    int toForm(int pixel) const { return int(std::int64_t(pixel) * form_ / screen_); }
    // How many screen pixels show `pixels` of the form's, the last in part.
    int covering(int pixels) const {
        return int((std::int64_t(pixels) * screen_ + form_ - 1) / form_);
    }
    // Whether each of the form's pixels is one screen pixel.
    bool oneToOne() const { return form_ == screen_; }

    int formPixels() const { return form_; }
    int screenPixels() const { return screen_; }

private:
    int form_;
    int screen_;
};
