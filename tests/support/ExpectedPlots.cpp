/*
 * Counts the picture's pixels by value once, in the constructor; every bar is then worked out from
 * those counts, plot asking inBar for each pixel and inBar asking barTop.
 */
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
    // A count of 3 gives row 496; 499 or more gives row 0.
    return kBottomRow - std::min(count(channel, value), kBottomRow);
}

bool ExpectedPlots::inBar(Channel channel, int x, int y) const {
    // The test of x comes first, as counts_ has no entry past 255.
    return x < 256 && y >= barTop(channel, x) && y <= kBottomRow;
}

QColor ExpectedPlots::barColor(Channel channel) {
    // In the order of Channel, whose value is the index.
    const QColor bars[] = {QColor(200, 10, 10), QColor(10, 200, 10), QColor(10, 10, 200)};
    return bars[channel];
}

QImage ExpectedPlots::plot(Channel channel, const QImage& blank) const {
    QImage plot = blank.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < plot.height(); ++y) {
        for (int x = 0; x < plot.width(); ++x) {
            if (inBar(channel, x, y)) {
                plot.setPixelColor(x, y, barColor(channel));
            }
        }
    }
    return plot;
}
