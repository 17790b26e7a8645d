#pragma once

// A colour as the form data and the pixel operations pass it around: 0x00BBGGRR, red in the low
// byte. A top byte of 0xFF marks a system colour whose low byte indexes the desktop's own palette;
// a front end resolves those when it shows them.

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

constexpr TColor kSystemColorFlag = 0xFF000000;
constexpr TColor clWindowText = kSystemColorFlag | 8;
constexpr TColor clBtnFace = kSystemColorFlag | 15;

constexpr bool isSystemColor(TColor color) {
    return color != clInvalid && (color & 0xFF000000) == kSystemColorFlag;
}
