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
    // Red, blue, green is the order the handler has always drawn in, kept so that the plots report
    // their changes in that order; each pass writes only its own plot, so nothing else hangs on it.
    const Pass passes[] = {
        {counts.red, redPlot, kRedBar},
        {counts.blue, bluePlot, kBlueBar},
        {counts.green, greenPlot, kGreenBar},
    };
    for (const Pass& pass : passes) {
        drawBars(pass.histogram, pass.plot.Bitmap().Canvas(), pass.bar);
    }
}
