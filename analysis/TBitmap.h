#pragma once

// A picture in memory: blue, green and red bytes and a fourth byte that holds no colour per pixel,
// rows top to bottom with no padding. It is the layout Qt's 32-bit RGB images and Windows' 32-bit
// device-independent bitmaps take as they are, so that showing a picture is a plain copy. Pixels
// are read and written through the bitmap's canvas, one at a time or an area at once, which leaves
// the fourth byte as it is; whole rows are open to code that scans or shows the picture.
//
// Change notices: every write through the canvas marks the bitmap as modified, but only the write
// that turns it from unmodified to modified calls OnChange. Whoever shows the bitmap clears the
// mark once it has shown the change, so a burst of writes costs one notice, not one per pixel.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

class TCanvas;

class TBitmap {
public:
    static constexpr std::int64_t kMaxPixels = std::int64_t{1} << 28;
    static constexpr int kBytesPerPixel = 4;

    // A black picture; throws std::length_error when a side is negative or the picture would
    // hold more than kMaxPixels.
    TBitmap(std::int32_t width, std::int32_t height);
    // Takes `pixels` as the picture's bytes; its size must be width × height × kBytesPerPixel.
    TBitmap(std::int32_t width, std::int32_t height, std::vector<std::uint8_t> pixels);
    ~TBitmap();

    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;

    std::int32_t Width() const { return width_; }
    std::int32_t Height() const { return height_; }

    std::span<const std::uint8_t> Row(std::int32_t y) const {
        return {pixels_.data() + rowOffset(y), rowBytes()};
    }
    std::span<std::uint8_t> Row(std::int32_t y) {
        return {pixels_.data() + rowOffset(y), rowBytes()};
    }

    // Made on first use, then the same canvas every time.
    TCanvas& Canvas();

    bool Modified() const { return modified_; }
    void SetModified(bool modified) {
        const bool becameModified = modified && !modified_;
        modified_ = modified;
        if (becameModified && OnChange) {
            OnChange();
        }
    }

    std::function<void()> OnChange;

private:
    std::size_t rowBytes() const { return std::size_t(width_) * kBytesPerPixel; }
    std::size_t rowOffset(std::int32_t y) const { return std::size_t(y) * rowBytes(); }

    std::int32_t width_;
    std::int32_t height_;
    std::vector<std::uint8_t> pixels_;
    std::unique_ptr<TCanvas> canvas_;
    bool modified_ = false;
};
