#pragma once

// What the three plots must show once Start has been pressed, worked out without the program's own
// counting and plotting, so that a fault there cannot hide by being repeated here: the source
// picture's pixels counted by a plain loop over Qt's reading of the picture, and for each value a
// bar from row 499 up, one pixel tall for no pixels and one taller for each pixel counted, 500 rows
// at most, in the channel's own colour.

#include <QColor>
#include <QImage>
#include <array>

class ExpectedPlots {
public:
    enum Channel { Red, Green, Blue };

    // Counts every pixel of `source`, the scan area being the picture's own size.
    explicit ExpectedPlots(const QImage& source);

    int count(Channel channel, int value) const { return counts_[channel][value]; }
    // The top row of the bar for `value`; the bar covers that row down to row 499.
    int barTop(Channel channel, int value) const;
    // Whether pixel (x, y) of the channel's plot picture is part of a bar.
    bool inBar(Channel channel, int x, int y) const;
    static QColor barColor(Channel channel);
    // The blank plot picture with the channel's bars drawn on it.
    QImage plot(Channel channel, const QImage& blank) const;

private:
    std::array<std::array<int, 256>, 3> counts_{};
};
