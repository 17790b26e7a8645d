#pragma once

// The icons a window hands the X server compared with the program's artwork. The window's
// _NET_WM_ICON property holds one icon after another, each its width, its height, then a 0xAARRGGBB
// number a pixel, top row first. Each icon whose size the artwork has must be ARTWORK-SIZE.png,
// seen over white, where a transparent pixel's colour does not show; sizes between the artwork's
// are the window system's own scaling.

#include <cstdint>
#include <string>
#include <vector>

// What differs, one sentence each, empty when every icon of the artwork's sizes is the artwork's,
// there is at least one, and there is one of each size in `sizes`, as the icons a screen of some
// scale asks for. Throws std::runtime_error when an icon is cut short.
std::vector<std::string> iconDifferences(const std::vector<std::uint32_t>& property,
                                         const std::string& artwork, const std::vector<int>& sizes);
