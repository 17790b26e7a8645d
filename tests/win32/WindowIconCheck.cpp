// Compares the icons a window hands the X server with the program's artwork: reads the window's
// _NET_WM_ICON property as `xprop -notype -f _NET_WM_ICON 32c _NET_WM_ICON` prints it (each icon
// its width, its height, then a 0xAARRGGBB number a pixel, top row first), and checks each icon
// whose size the artwork has against ARTWORK-SIZE.png, over white, where a transparent pixel's
// colour does not show. Sizes between the artwork's are the window system's own scaling. Each SIZE
// given must be among the window's icons, as the icons a screen of some scale asks for.
//
//   window_icon_check ARTWORK [SIZE...] < xprop-output
//
// Exit status: 0 when every icon of the artwork's sizes is the artwork's, there is at least one
// and there is one of each SIZE, 1 when not, 2 when the property cannot be read.

#include <QColor>
#include <QImage>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A pixel over white, as the icon shows on a white taskbar.
QRgb overWhite(QRgb pixel) {
    const int alpha = qAlpha(pixel);
    const auto blend = [alpha](int channel) {
        return (channel * alpha + 255 * (255 - alpha)) / 255;
    };
    return qRgb(blend(qRed(pixel)), blend(qGreen(pixel)), blend(qBlue(pixel)));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: window_icon_check ARTWORK [SIZE...] < xprop-output\n";
        return 2;
    }
    std::string line;
    std::getline(std::cin, line);
    const auto equals = line.find("= ");
    if (equals == std::string::npos) {
        std::cerr << "the window has no icon property: " << line << '\n';
        return 2;
    }
    std::istringstream values(line.substr(equals + 2));
    std::vector<std::uint32_t> numbers;
    for (std::string number; std::getline(values, number, ',');) {
        numbers.push_back(std::uint32_t(std::stoul(number)));
    }
    int compared = 0;
    bool alike = true;
    std::set<int> shownSizes;
    for (std::size_t at = 0; at + 2 <= numbers.size();) {
        const int width = int(numbers[at]), height = int(numbers[at + 1]);
        at += 2;
        if (at + std::size_t(width) * std::size_t(height) > numbers.size()) {
            std::cerr << "the " << width << " x " << height << " icon is cut short\n";
            return 2;
        }
        if (width == height) {
            shownSizes.insert(width);
        }
        const std::string artwork = std::string(argv[1]) + "-" + std::to_string(width) + ".png";
        if (width == height && std::filesystem::exists(artwork)) {
            const QImage drawn =
                QImage(QString::fromStdString(artwork)).convertToFormat(QImage::Format_ARGB32);
            int differences = 0;
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < width; ++x) {
                    const QRgb shown = numbers[at + std::size_t(y * width + x)];
                    if (drawn.size() != QSize(width, height) ||
                        overWhite(shown) != overWhite(drawn.pixel(x, y))) {
                        ++differences;
                    }
                }
            }
            if (differences > 0) {
                std::cout << "the " << width << " x " << height << " window icon differs from "
                          << artwork << " in " << differences << " pixels\n";
                alike = false;
            }
            ++compared;
        }
        at += std::size_t(width) * std::size_t(height);
    }
    if (compared == 0) {
        std::cout << "the window shows none of the artwork's sizes as its icon\n";
        return 1;
    }
    for (int arg = 2; arg < argc; ++arg) {
        if (!shownSizes.count(std::stoi(argv[arg]))) {
            std::cout << "the window shows no " << argv[arg] << " x " << argv[arg] << " icon\n";
            alike = false;
        }
    }
    return alike ? 0 : 1;
}
