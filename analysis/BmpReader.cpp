/*
 * Decodes a BMP in two stages: the header fields are read and checked first, and only a file that
 * passes gets a pixel buffer. The byte readers do no bounds checks, so the length test that opens
 * readBmp has to stay ahead of them. Each refusal throws, so later checks and the arithmetic after
 * them may rely on the earlier ones.
 */
#include "BmpReader.h"

#include <string>
#include <vector>

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::size_t kHeadersSize = kFileHeaderSize + kInfoHeaderSize;

// Puts the value together low byte first, so the host's byte order and the alignment of `at` don't
// matter: bytes 36 00 00 00 (hex) give 54. The caller must make sure that at + 3 is inside the
// file.
std::uint32_t u32(std::span<const std::uint8_t> file, std::size_t at) {
    return std::uint32_t{file[at]} | std::uint32_t{file[at + 1]} << 8 |
           std::uint32_t{file[at + 2]} << 16 | std::uint32_t{file[at + 3]} << 24;
}

std::uint16_t u16(std::span<const std::uint8_t> file, std::size_t at) {
    return std::uint16_t(file[at] | file[at + 1] << 8);
}

// Reinterprets the same 32 bits as signed, so FF FF FF FF reads as -1; this is how a negative
// width or height shows up.
std::int32_t i32(std::span<const std::uint8_t> file, std::size_t at) {
    return static_cast<std::int32_t>(u32(file, at));
}

[[noreturn]] void refuse(const std::string& what) {
    throw BmpError(what);
}

}  // namespace

std::unique_ptr<TBitmap> readBmp(std::span<const std::uint8_t> file) {
    if (file.size() < kHeadersSize) {
        refuse("file of " + std::to_string(file.size()) + " bytes is shorter than a BMP header (" +
               std::to_string(kHeadersSize) + " bytes)");
    }
    if (file[0] != 'B' || file[1] != 'M') {
        refuse("not a BMP file: it does not start with \"BM\"");
    }
    const std::uint32_t pixelOffset = u32(file, 10);
    const std::uint32_t infoSize = u32(file, 14);
    const std::int32_t width = i32(file, 18);
    const std::int32_t height = i32(file, 22);
    const std::uint16_t planes = u16(file, 26);
    const std::uint16_t bitsPerPixel = u16(file, 28);
    const std::uint32_t compression = u32(file, 30);

    if (infoSize != kInfoHeaderSize) {
        refuse("information header of " + std::to_string(infoSize) + " bytes; only " +
               std::to_string(kInfoHeaderSize) + " is supported");
    }
    if (planes != 1) {
        refuse(std::to_string(planes) + " colour planes; a BMP has exactly 1");
    }
    if (bitsPerPixel != 24) {
        refuse(std::to_string(bitsPerPixel) + " bits per pixel; only 24 is supported");
    }
    if (compression != 0) {
        refuse("compressed pixel data (method " + std::to_string(compression) +
               "); only uncompressed is supported");
    }
    const std::string size = std::to_string(width) + " x " + std::to_string(height);
    if (width < 0) {
        refuse("picture size " + size + " has a negative width");
    }
    if (width == 0 || height == 0) {
        const char* zero = width != 0    ? "height is"
                           : height != 0 ? "width is"
                                         : "width and height are";
        refuse("picture size " + size + " holds no pixels: its " + zero + " 0");
    }
    // A negative height is how a BMP says its rows run from the top down.
    if (height < 0) {
        refuse("picture size " + size +
               " stores its rows top-down (a negative height); only bottom-up rows are supported");
    }
    // Both sides are positive here. The product is taken in 64 bits because 65536 x 65536 would
    // overflow 32.
    if (std::int64_t{width} * height > TBitmap::kMaxPixels) {
        refuse("picture size " + size + " is larger than " + std::to_string(TBitmap::kMaxPixels) +
               " pixels");
    }
    if (pixelOffset < kHeadersSize) {
        refuse("pixel data offset " + std::to_string(pixelOffset) + " lies inside the headers");
    }
    // Width 183 has 549 colour bytes per row and a stride of 552, so three padding bytes follow
    // each row.
    const std::size_t stride = bmpRowStride(width);
    // Summed in 64 bits so that a huge offset can't wrap round and pass the test. Bytes beyond
    // `end` are accepted and ignored.
    const std::uint64_t end = std::uint64_t{pixelOffset} + std::uint64_t{stride} * height;
    if (end > file.size()) {
        refuse("file of " + std::to_string(file.size()) + " bytes is truncated: a " + size +
               " picture needs " + std::to_string(end));
    }

    // Each pixel's blue, green and red, with 255 in the byte that holds no colour.
    std::vector<std::uint8_t> pixels(std::size_t(width) * std::size_t(height) *
                                     TBitmap::kBytesPerPixel);
    std::uint8_t* out = pixels.data();
    // The file's last row is the top of the picture, so y counts down while `out` only moves
    // forward. Recomputing `bgr` from the stride for each row skips the padding.
    for (std::int32_t y = height - 1; y >= 0; --y) {
        const std::uint8_t* bgr = file.data() + pixelOffset + std::size_t(y) * stride;
        for (std::int32_t x = 0; x < width; ++x, bgr += 3, out += TBitmap::kBytesPerPixel) {
            out[0] = bgr[0];
            out[1] = bgr[1];
            out[2] = bgr[2];
            out[3] = 255;
        }
    }
    return std::make_unique<TBitmap>(width, height, std::move(pixels));
}
