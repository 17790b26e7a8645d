#pragma once

// Draws a channel histogram as 256 one-pixel-wide bars: bin n in column n, every bar rising from
// the baseline row. A bar has one pixel for a count of 0 and one more per pixel counted, up to the
// full height of kBaseline + 1 rows; larger counts fill that height and no more.

#include <cstdint>

#include "ChannelHistogram.h"
#include "TColor.h"

class TCanvas;

constexpr std::int32_t kBaseline = 499;

// The top row of the bar for `count`; the bar covers rows barTop(count) … kBaseline.
constexpr std::int32_t barTop(std::int32_t count) {
    return count >= kBaseline ? 0 : kBaseline - count;
}

// Writes the bars over whatever the plot holds; nothing is erased first.
void drawBars(const ChannelHistogram& histogram, TCanvas& plot, TColor color);
