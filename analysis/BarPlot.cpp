#include "BarPlot.h"

#include "TCanvas.h"

void drawBars(const ChannelHistogram& histogram, TCanvas& plot, TColor color) {
    for (std::int32_t bin = 0; bin < std::int32_t(histogram.size()); ++bin) {
        for (std::int32_t y = barTop(histogram[bin]); y <= kBaseline; ++y) {
            plot.SetPixel(bin, y, color);
        }
    }
}
