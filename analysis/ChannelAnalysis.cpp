#include "ChannelAnalysis.h"

#include "BarPlot.h"
#include "TPicture.h"

void analyseChannels(std::int32_t width, std::int32_t height, const TPicture& source,
                     TPicture& redPlot, TPicture& greenPlot, TPicture& bluePlot) {
    // Counting has no visible effect, so one scan serves all three passes.
    const ChannelHistograms counts = countChannels(source.Bitmap(), width, height);

    struct Pass {
        const ChannelHistogram& histogram;
        TPicture& plot;
        TColor bar;
    };
    const Pass passes[] = {
        {counts.red, redPlot, packColor(200, 10, 10)},
        {counts.blue, bluePlot, packColor(10, 10, 200)},
        {counts.green, greenPlot, packColor(10, 200, 10)},
    };
    for (const Pass& pass : passes) {
        drawBars(pass.histogram, pass.plot.Bitmap().Canvas(), pass.bar);
    }
}
