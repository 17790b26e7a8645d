#pragma once

// Reads the one picture format the program stores: an uncompressed 24-bit Windows BMP with a
// 40-byte information header and rows bottom-up. Anything else is refused whole, with a message
// that says what is wrong; no picture is ever half loaded.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>

#include "TBitmap.h"

class BmpError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::unique_ptr<TBitmap> readBmp(std::span<const std::uint8_t> file);

// The bytes one row of a 24-bit picture `width` pixels wide takes in a BMP file: each row starts on
// a 4-byte boundary.
constexpr std::size_t bmpRowStride(std::int32_t width) {
    return (std::size_t(width) * 3 + 3) / 4 * 4;
}
