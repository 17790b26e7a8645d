#pragma once

// The page's pixels are the form's; the browser shows each as devicePixelRatio device pixels. A
// picture's pixels become blocks of whole device pixels by the rule the Windows program scales
// them to its screen with: the ratio as dots per inch of a screen whose page pixel is 1/96 inch,
// each device pixel showing the page pixel it lies on, no colour blended.

#include <cmath>

class DeviceScale {
public:
    explicit DeviceScale(double devicePixelRatio)
        : screen_(int(std::lround(devicePixelRatio * kPagePixelsPerInch))) {}

    // A length in page pixels, rounded to device pixels.
    int toDevice(int pixels) const {
        return (pixels * screen_ + kPagePixelsPerInch / 2) / kPagePixelsPerInch;
    }
    // The page pixel that the device pixel `pixel`, counted from a picture's corner, shows.
    int toPage(int pixel) const { return pixel * kPagePixelsPerInch / screen_; }

private:
    static constexpr int kPagePixelsPerInch = 96;
    int screen_;
};
