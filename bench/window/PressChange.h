#pragma once

// What a reference window's Start does to each plot in place of the analysis: it turns one column
// of the picture, down its whole height, to other colours, and back again at the next press. The
// program's presses change pixels down the whole height of the plots too, so the observer sees a
// press of either as painted only once the last new pixels of the plots have reached the display,
// and both pay for the same copies to it; a repaint that changed nothing would count as painted
// at the first copy that covered the plots, however many were still to come.

#include <algorithm>
#include <cstdint>

#include "TBitmap.h"

inline void changeColumn(TBitmap& plot) {
    // Inside the 256 columns of bars, and inside every plot control of the form.
    const std::int32_t x = std::min(plot.Width(), std::int32_t{256}) / 2;
    for (std::int32_t y = 0; y < plot.Height(); ++y) {
        std::uint8_t* pixel = plot.Row(y).data() + std::size_t(x) * TBitmap::kBytesPerPixel;
        for (int colour = 0; colour < 3; ++colour) {
            pixel[colour] ^= 0xFF;
        }
    }
    plot.SetModified(true);
}
