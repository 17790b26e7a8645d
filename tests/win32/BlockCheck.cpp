// Checks a picture as the screen shows it scaled: every pixel of the picture a block of whole
// screen pixels in its very colour, the blocks of one row or column of the picture each as wide,
// or as tall, as the scale rounded down or up, and no row or column of the picture missing. The
// blocks are found in the screenshot alone, as the runs of equal screen columns and rows; the
// picture is read by Qt, not by the program. Where the picture holds equal neighbouring rows or
// columns, their blocks run together and are checked together.
//
// Usage: block-check PICTURE SHOT CONTROL_WIDTH CONTROL_HEIGHT DOTS_PER_INCH
//
// SHOT is the image control as the screen shows it on a screen of DOTS_PER_INCH; CONTROL_WIDTH and
// CONTROL_HEIGHT are its size in the form's pixels, of 96 dots per inch. The control shows the
// picture from its top-left corner, cut off at its size, and the form's background beside it where
// the picture is narrower. Exits with 1, saying where, when a check fails.

#include <QImage>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Run {
    int start;
    int length;
};

// The runs of equal neighbouring columns (or, with `rows`, rows) of the first `width` x `height`
// pixels of `image`.
std::vector<Run> runs(const QImage& image, int width, int height, bool rows) {
    const auto pixel = [&](int along, int across) {
        return rows ? image.pixel(across, along) : image.pixel(along, across);
    };
    const int count = rows ? height : width, span = rows ? width : height;
    std::vector<Run> found;
    for (int line = 0; line < count; ++line) {
        bool same = line > 0;
        for (int i = 0; same && i < span; ++i) {
            same = pixel(line, i) == pixel(line - 1, i);
        }
        if (same) {
            ++found.back().length;
        } else {
            found.push_back({line, 1});
        }
    }
    return found;
}

[[noreturn]] void fail(const std::string& message) {
    std::printf("%s\n", message.c_str());
    std::exit(1);
}

// Each run of the screenshot's, but the last, which the control's edge may cut, is as long as its
// run of the picture's scaled, each picture line rounded down or up; the last is no longer. All
// together are as long as the picture's lines scaled, within a screen line.
void checkLengths(const std::vector<Run>& shown, const std::vector<Run>& picture, double scale,
                  const char* lines) {
    const int down = int(std::floor(scale)), up = int(std::ceil(scale));
    const int total = shown.back().start + shown.back().length;
    const int count = picture.back().start + picture.back().length;
    if (std::abs(total - count * scale) > 1) {
        fail("the picture's " + std::to_string(count) + " " + lines + " show on " +
             std::to_string(total) + " screen " + lines + ", not on " +
             std::to_string(count * scale));
    }
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const int length = shown[i].length, merged = picture[i].length;
        const bool last = i + 1 == shown.size();
        if (length > merged * up || (!last && length < merged * down)) {
            fail("the picture's " + std::string(lines) + " " + std::to_string(picture[i].start) +
                 " to " + std::to_string(picture[i].start + merged - 1) + " show on " +
                 std::to_string(length) + " screen " + lines + " from " +
                 std::to_string(shown[i].start) + ", not on " + std::to_string(down) + " to " +
                 std::to_string(up) + " each");
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 6) {
        std::fputs("usage: block-check PICTURE SHOT CONTROL_WIDTH CONTROL_HEIGHT DOTS_PER_INCH\n",
                   stderr);
        return 2;
    }
    const QImage picture = QImage(argv[1]).convertToFormat(QImage::Format_RGB32);
    const QImage shot = QImage(argv[2]).convertToFormat(QImage::Format_RGB32);
    if (picture.isNull() || shot.isNull()) {
        fail(std::string("cannot read ") + (picture.isNull() ? argv[1] : argv[2]));
    }
    const int width = std::min(picture.width(), std::atoi(argv[3]));
    const int height = std::min(picture.height(), std::atoi(argv[4]));
    const double scale = std::atoi(argv[5]) / 96.0;

    const std::vector<Run> pictureColumns = runs(picture, width, height, false);
    const std::vector<Run> pictureRows = runs(picture, width, height, true);
    std::vector<Run> shownColumns = runs(shot, shot.width(), shot.height(), false);
    const std::vector<Run> shownRows = runs(shot, shot.width(), shot.height(), true);
    // Right of a picture narrower than the control, the background: one run of one colour.
    if (width < std::atoi(argv[3])) {
        const Run background = shownColumns.back();
        for (int y = 1; y < shot.height(); ++y) {
            if (shot.pixel(background.start, y) != shot.pixel(background.start, 0)) {
                fail("the last screen columns, from " + std::to_string(background.start) +
                     ", are not the background's one colour");
            }
        }
        shownColumns.pop_back();
    }
    if (shownColumns.size() != pictureColumns.size() || shownRows.size() != pictureRows.size()) {
        fail("the screen shows " + std::to_string(shownColumns.size()) + " x " +
             std::to_string(shownRows.size()) + " blocks of pixels, not the picture's " +
             std::to_string(pictureColumns.size()) + " x " + std::to_string(pictureRows.size()) +
             " runs of different columns and rows");
    }
    for (std::size_t row = 0; row < shownRows.size(); ++row) {
        for (std::size_t column = 0; column < shownColumns.size(); ++column) {
            const QRgb want = picture.pixel(pictureColumns[column].start, pictureRows[row].start);
            const QRgb got = shot.pixel(shownColumns[column].start, shownRows[row].start);
            if ((want & 0xffffff) != (got & 0xffffff)) {
                char message[160];
                std::snprintf(message, sizeof message,
                              "the picture's pixel %d, %d is %06X, but the screen shows %06X at "
                              "%d, %d",
                              pictureColumns[column].start, pictureRows[row].start,
                              unsigned(want & 0xffffff), unsigned(got & 0xffffff),
                              shownColumns[column].start, shownRows[row].start);
                fail(message);
            }
        }
    }
    checkLengths(shownColumns, pictureColumns, scale, "columns");
    checkLengths(shownRows, pictureRows, scale, "rows");
    std::printf("%zu x %zu blocks, each a picture pixel's colour, %g screen pixels to one\n",
                shownColumns.size(), shownRows.size(), scale);
    return 0;
}
