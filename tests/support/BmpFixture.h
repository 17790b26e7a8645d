#pragma once

// Builds BMP files in memory for tests: a valid 24-bit file by default, with each header field
// open to being spoiled. The layout is written out here, apart from the reader's: a 54-byte header,
// then the rows bottom row first, each 3 bytes a pixel in blue, green, red order, padded to a
// multiple of 4 bytes.

#include <cstdint>
#include <vector>

#include "TColor.h"

struct BmpFixture {
    std::int32_t width = 1;
    std::int32_t height = 1;
    std::uint32_t infoSize = 40;
    std::uint16_t planes = 1;
    std::uint16_t bitsPerPixel = 24;
    std::uint32_t compression = 0;
    // Pixels top row first, width × height of them; missing ones are black.
    std::vector<TColor> pixels{};

    std::vector<std::uint8_t> bytes() const {
        const std::size_t stride = (std::size_t(width > 0 ? width : 0) * 3 + 3) / 4 * 4;
        const std::size_t rows = std::size_t(height > 0 ? height : 0);
        std::vector<std::uint8_t> file(54 + stride * rows);
        auto put = [&](std::size_t at, std::uint32_t value, int size) {
            for (int i = 0; i < size; ++i) {
                file[at + i] = std::uint8_t(value >> (8 * i));
            }
        };
        file[0] = 'B';
        file[1] = 'M';
        put(2, std::uint32_t(file.size()), 4);
        put(10, 54, 4);
        put(14, infoSize, 4);
        put(18, std::uint32_t(width), 4);
        put(22, std::uint32_t(height), 4);
        put(26, planes, 2);
        put(28, bitsPerPixel, 2);
        put(30, compression, 4);
        put(34, std::uint32_t(stride * rows), 4);
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            const std::size_t x = i % std::size_t(width);
            const std::size_t y = i / std::size_t(width);
            const std::size_t at = 54 + (rows - 1 - y) * stride + x * 3;
            file[at] = blueOf(pixels[i]);
            file[at + 1] = greenOf(pixels[i]);
            file[at + 2] = redOf(pixels[i]);
        }
        return file;
    }
};
