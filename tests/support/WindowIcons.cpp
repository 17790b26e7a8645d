/*
 * Walks a window's icon property icon by icon and compares each square one with the artwork
 * picture of its size, if that file exists. Both sides are blended over white before comparing.
 * Differences gather as sentences, and only a cut-short property throws. What was met on the walk
 * then decides whether missing icons are reported too.
 */
#include "WindowIcons.h"

#include <QColor>
#include <QImage>
#include <filesystem>
#include <set>
#include <stdexcept>

namespace {

// A pixel over white, as the icon shows on a white taskbar.
QRgb overWhite(QRgb pixel) {
    const int alpha = qAlpha(pixel);
    const auto blend = [alpha](int channel) {
        // Alpha 0 gives 255 whatever the channel holds, and alpha 255 keeps the channel; black at
        // alpha 128 gives 255 * 127 / 255 = 127.
        return (channel * alpha + 255 * (255 - alpha)) / 255;
    };
    return qRgb(blend(qRed(pixel)), blend(qGreen(pixel)), blend(qBlue(pixel)));
}

// How many of the icon's pixels, from `pixels` on, differ from the artwork's picture.
int differingPixels(const std::uint32_t* pixels, int size, const std::string& artwork) {
    const QImage drawn =
        QImage(QString::fromStdString(artwork)).convertToFormat(QImage::Format_ARGB32);
    // An unreadable picture loads as a null image of size 0 x 0, so it too counts as differing in
    // every pixel.
    if (drawn.size() != QSize(size, size)) {
        return size * size;
    }
    int differences = 0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            if (overWhite(pixels[y * size + x]) != overWhite(drawn.pixel(x, y))) {
                ++differences;
            }
        }
    }
    return differences;
}

}  // namespace

std::vector<std::string> iconDifferences(const std::vector<std::uint32_t>& property,
                                         const std::string& artwork,
                                         const std::vector<int>& sizes) {
    std::vector<std::string> differences;
    int compared = 0;
    std::set<int> shownSizes;
    for (std::size_t at = 0; at + 2 <= property.size();) {
        const int width = int(property[at]), height = int(property[at + 1]);
        at += 2;
        // Ending exactly at the property's end is fine: a lone 2 x 2 icon needs 2 + 4 = 6 numbers,
        // and 5 throw.
        if (at + std::size_t(width) * std::size_t(height) > property.size()) {
            throw std::runtime_error("the " + std::to_string(width) + " x " +
                                     std::to_string(height) + " icon is cut short");
        }
        const std::string picture = artwork + "-" + std::to_string(width) + ".png";
        if (width == height) {
            // Recorded before looking for artwork, so a size without a picture still satisfies
            // `sizes`.
            shownSizes.insert(width);
            if (std::filesystem::exists(picture)) {
                if (const int differing = differingPixels(&property[at], width, picture)) {
                    differences.push_back("the " + std::to_string(width) + " x " +
                                          std::to_string(height) + " window icon differs from " +
                                          picture + " in " + std::to_string(differing) + " pixels");
                }
                // Counts differing icons as well.
                ++compared;
            }
        }
        at += std::size_t(width) * std::size_t(height);
    }
    if (compared == 0) {
        differences.push_back("the window shows none of the artwork's sizes as its icon");
    }
    for (const int size : sizes) {
        if (!shownSizes.contains(size)) {
            differences.push_back("the window shows no " + std::to_string(size) + " x " +
                                  std::to_string(size) + " icon");
        }
    }
    return differences;
}
