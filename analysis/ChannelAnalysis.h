#pragma once

// What the "Start" button does: count the three colour channels of the source picture over the scan
// area and draw each channel's histogram into its own plot picture, red first, then blue, then
// green. The plots are written only through their canvases, so each plot picture tells whoever
// shows it that it has changed.

#include <cstdint>

class TPicture;

void analyseChannels(std::int32_t width, std::int32_t height, const TPicture& source,
                     TPicture& redPlot, TPicture& greenPlot, TPicture& bluePlot);
