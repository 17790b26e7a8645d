#include "ExpectedPlots.h"

#include <algorithm>

namespace {

constexpr int kBottomRow = 499;

}  // namespace

ExpectedPlots::ExpectedPlots(const QImage& source) {
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x) {
            const QRgb pixel = source.pixel(x, y);
            ++counts_[Red][qRed(pixel)];
            ++counts_[Green][qGreen(pixel)];
            ++counts_[Blue][qBlue(pixel)];
        }
    }
}

int ExpectedPlots::barTop(Channel channel, int value) const {
    return kBottomRow - std::min(count(channel, value), kBottomRow);
}

bool ExpectedPlots::inBar(Channel channel, int x, int y) const {
    return x < 256 && y >= barTop(channel, x) && y <= kBottomRow;
}
