#include "BarPlot.h"

#include "TCanvas.h"

void drawBars(const ChannelHistogram& histogram, TCanvas& plot, TColor color) {
    for (std::int32_t y = 0; y <= kBaseline; ++y) {
        for (std::int32_t bin = 0; bin < std::int32_t(histogram.size()); ++bin) {
            if (y >= barTop(histogram[bin])) {
                plot.SetPixel(bin, y, color);
            }
        }
    }
}
