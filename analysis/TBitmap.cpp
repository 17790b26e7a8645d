/*
 * Builds bitmaps whose byte buffer matches their size, and makes their canvas on demand. Both
 * constructors go through the same size check.
 */
#include "TBitmap.h"

#include <stdexcept>
#include <string>

#include "TCanvas.h"

namespace {

std::size_t checkedByteCount(std::int32_t width, std::int32_t height) {
    // The product is taken in 64 bits so that large sides cannot wrap round to a small pixel
    // count.
    if (width < 0 || height < 0 || std::int64_t{width} * height > TBitmap::kMaxPixels) {
        throw std::length_error("a picture of " + std::to_string(width) + " x " +
                                std::to_string(height) + " pixels is not supported");
    }
    return std::size_t(width) * std::size_t(height) * TBitmap::kBytesPerPixel;
}

}  // namespace

TBitmap::TBitmap(std::int32_t width, std::int32_t height)
    : width_(width), height_(height), pixels_(checkedByteCount(width, height)) {}

TBitmap::TBitmap(std::int32_t width, std::int32_t height, std::vector<std::uint8_t> pixels)
    : width_(width), height_(height), pixels_(std::move(pixels)) {
    // Looks at the member, because the parameter has already been moved from.
    if (pixels_.size() != checkedByteCount(width, height)) {
        throw std::invalid_argument("picture bytes do not match its size");
    }
}

// Defined here because destroying the canvas pointer needs the full TCanvas type, which the header
// only declares.
TBitmap::~TBitmap() = default;

TCanvas& TBitmap::Canvas() {
    if (!canvas_) {
        canvas_ = std::make_unique<TCanvas>(*this);
    }
    return *canvas_;
}
