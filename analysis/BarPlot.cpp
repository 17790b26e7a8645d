/*
 * Turns each bin's count into the top row of its bar, then fills the plot from those tops down to
 * the baseline.
 */
#include "BarPlot.h"

#include <algorithm>
#include <array>
#include <tuple>

#include "TCanvas.h"

void drawBars(const ChannelHistogram& histogram, TCanvas& plot, TColor color) {
    std::array<std::int32_t, std::tuple_size_v<ChannelHistogram>> tops;
    std::transform(histogram.begin(), histogram.end(), tops.begin(), barTop);
    plot.FillBelow(tops, kBaseline, color);
}
