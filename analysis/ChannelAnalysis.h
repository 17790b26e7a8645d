#pragma once

// What the "Start" button does: count the three colour channels of the source picture over the scan
// area and draw each channel's histogram into its own plot picture, red first, then blue, then
// green. The plots are written only through their canvases, so each plot picture tells whoever
// shows it that it has changed.

#include <cstdint>

#include "TColor.h"

class TPicture;

// Each plot's bars are drawn in a dark shade of its channel's hue.
constexpr TColor kRedBar = packColor(200, 10, 10);
constexpr TColor kGreenBar = packColor(10, 200, 10);
constexpr TColor kBlueBar = packColor(10, 10, 200);

void analyseChannels(std::int32_t width, std::int32_t height, const TPicture& source,
                     TPicture& redPlot, TPicture& greenPlot, TPicture& bluePlot);
