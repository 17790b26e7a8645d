#pragma once

// A colour as the form data and the pixel operations pass it around: 0x00BBGGRR, red in the low
// byte.

#include <cstdint>

using TColor = std::uint32_t;

constexpr TColor packColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return TColor{red} | TColor{green} << 8 | TColor{blue} << 16;
}

constexpr std::uint8_t redOf(TColor color) {
    return color & 0xFF;
}
constexpr std::uint8_t greenOf(TColor color) {
    return (color >> 8) & 0xFF;
}
constexpr std::uint8_t blueOf(TColor color) {
    return (color >> 16) & 0xFF;
}

// What a pixel read outside a picture yields; its three channel bytes each read as 255.
constexpr TColor clInvalid = 0xFFFFFFFF;

constexpr TColor clWhite = packColor(255, 255, 255);
constexpr TColor clLime = packColor(0, 255, 0);
