#pragma once

// How many pixels of a picture carry each value 0–255 of each colour byte.

#include <array>
#include <cstdint>

class TBitmap;

using ChannelHistogram = std::array<std::int32_t, 256>;

struct ChannelHistograms {
    ChannelHistogram red{};
    ChannelHistogram green{};
    ChannelHistogram blue{};
};

// Counts the pixels of the scan area x = 0 … width − 1, y = 0 … height − 1 that lie inside the
// picture; points beyond its edges are not pixels of it and count nowhere.
ChannelHistograms countChannels(const TBitmap& picture, std::int32_t width, std::int32_t height);
