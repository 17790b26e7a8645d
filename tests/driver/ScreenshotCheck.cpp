// Compares a screenshot with what the window must show, as ScreenshotCheck.h describes.

#include "ScreenshotCheck.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <stdexcept>
#include <vector>

#include "ExpectedPlots.h"
#include "TColor.h"

namespace {

// A control's stored place, named for the reports.
struct Control {
    std::string name;
    int left, top, width, height;
};

Control placeOf(const FormDescription& form, const std::string& name, const std::string& shows) {
    const FormDescription& control = form.control(name);
    return {name + " (" + shows + ")", control.integer("Left"), control.integer("Top"),
            control.integer("Width"), control.integer("Height")};
}

// How far inside its edges a text box shows nothing but its colour: past its frame, short of where
// the first line's text would start.
constexpr int kTextBoxInset = 6;

constexpr int kReportedMismatches = 5;

using Expected = std::function<TColor(int x, int y)>;

std::string describe(TColor color) {
    return "rgb(" + std::to_string(redOf(color)) + "," + std::to_string(greenOf(color)) + "," +
           std::to_string(blueOf(color)) + ")";
}

// Read by Qt, not by the program's own reader.
QImage storedPicture(const std::string& name) {
    const std::filesystem::path path = std::filesystem::path(RESOURCES_DIR) / name;
    QImage picture;
    if (!picture.load(QString::fromStdString(path.string()), "BMP")) {
        throw std::runtime_error(path.string() + ": not a picture that can be read");
    }
    return picture;
}

TColor pixelAt(const QImage& image, int x, int y) {
    const QRgb rgb = image.pixel(x, y);
    return packColor(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

// Counts the pixels of `area` (screen coordinates) that differ from `expected`, a function of the
// position inside the area; when `report` is set, says which and where.
int countDifferences(const QImage& image, const std::string& name, const QRect& area,
                     const Expected& expected, std::ostream* report) {
    int count = 0;
    for (int y = 0; y < area.height(); ++y) {
        for (int x = 0; x < area.width(); ++x) {
            const TColor want = expected(x, y);
            const TColor found = pixelAt(image, area.left() + x, area.top() + y);
            if (want == found) {
                continue;
            }
            if (report && count < kReportedMismatches) {
                *report << name << ": at (" << area.left() + x << ", " << area.top() + y
                        << ") on the screen";
                if (area != image.rect()) {
                    *report << ", (" << x << ", " << y << ") inside";
                }
                *report << ": expected " << describe(want) << ", found " << describe(found) << '\n';
            }
            ++count;
        }
    }
    if (report && count > 0) {
        *report << name << ": " << count << " of " << area.width() * area.height()
                << " pixels differ\n";
    }
    return count;
}

// A screenshot seen from the window's client area.
class Window {
public:
    Window(const QImage& image, const ShownForm& shown, double scale, bool cutAtEdges)
        : image_(image),
          shown_(shown),
          scale_(scale),
          clientEnd_(cutAtEdges ? QPoint(image.width(), image.height())
                                : QPoint(std::numeric_limits<int>::max(),
                                         std::numeric_limits<int>::max())) {}

    // A screenshot that does not show all of a control the client area shows cannot show it as it
    // must be. A scaled window, though, may itself end within its last pixel, a fraction of its own
    // pixel short of the screen pixel it would round to; a screenshot of its client area alone
    // ends there too.
    bool showsWhole(const Control& control) const {
        Control allButTheEdge = control;
        --allButTheEdge.width;
        --allButTheEdge.height;
        const QRect shown = areaOf(allButTheEdge) & client();
        return shown.isEmpty() || image_.rect().contains(shown);
    }

    // The control's pixels that differ from `expected`, as far as the screenshot reaches.
    int mismatches(const Control& control, const Expected& expected, std::ostream* report) const {
        const Expected scaled = [this, &expected](int x, int y) {
            return expected(int(x / scale_), int(y / scale_));
        };
        return countDifferences(image_, control.name, areaOf(control) & client() & image_.rect(),
                                scaled, report);
    }

private:
    const QImage& image_;
    // Where the control stands in the screenshot.
    QRect areaOf(const Control& control) const {
        const Rect place = shown_.place({control.left, control.top, control.width, control.height});
        return QRect(place.x, place.y, place.width, place.height);
    }

    // What the client area shows, as far as its edges are known.
    QRect client() const { return QRect(QPoint(0, 0), clientEnd_ - QPoint(1, 1)); }

    ShownForm shown_;
    double scale_;
    QPoint clientEnd_;
};

// A control shows its picture at the picture's own size from its top-left corner, cut off at its
// edges; where the picture ends, the form's background shows through.
Expected shown(const QImage& picture, TColor background) {
    return [&picture, background](int x, int y) {
        return picture.rect().contains(x, y) ? pixelAt(picture, x, y) : background;
    };
}

Expected plotted(const Expected& blank, const ExpectedPlots& plots,
                 ExpectedPlots::Channel channel) {
    const QColor color = ExpectedPlots::barColor(channel);
    const TColor bar = packColor(color.red(), color.green(), color.blue());
    return [blank, &plots, channel, bar](int x, int y) {
        return plots.inBar(channel, x, y) ? bar : blank(x, y);
    };
}

Expected filled(TColor color) {
    return [color](int, int) { return color; };
}

TColor colorOf(const QColor& color) {
    return packColor(color.red(), color.green(), color.blue());
}

// A run of equal neighbouring screen columns or rows, or picture ones.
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

// Each run of the screenshot's, but the last, which the control's edge may cut, is as long as its
// run of the picture's scaled, each picture line rounded down or up; the last is no longer. All
// together are as long as the picture's lines scaled, within a screen line.
bool lengthsScaled(const std::vector<Run>& shown, const std::vector<Run>& picture, double scale,
                   const std::string& lines, std::ostream& report) {
    const int down = int(std::floor(scale)), up = int(std::ceil(scale));
    const int total = shown.back().start + shown.back().length;
    const int count = picture.back().start + picture.back().length;
    if (std::abs(total - count * scale) > 1) {
        report << "the picture's " << count << " " << lines << " show on " << total << " screen "
               << lines << ", not on " << count * scale << '\n';
        return false;
    }
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const int length = shown[i].length, merged = picture[i].length;
        const bool last = i + 1 == shown.size();
        if (length > merged * up || (!last && length < merged * down)) {
            report << "the picture's " << lines << " " << picture[i].start << " to "
                   << picture[i].start + merged - 1 << " show on " << length << " screen " << lines
                   << " from " << shown[i].start << ", not on " << down << " to " << up
                   << " each\n";
            return false;
        }
    }
    return true;
}

// The Blocks mode, as ScreenshotCheck.h describes it.
bool showsInBlocks(const QImage& shot, const FormDescription& form, const ScreenshotCheck& check,
                   std::ostream& report) {
    const FormDescription& control = form.control(check.control);
    const QImage picture =
        storedPicture(control.text("Picture")).convertToFormat(QImage::Format_RGB32);
    const int width = std::min(picture.width(), control.integer("Width"));
    const int height = std::min(picture.height(), control.integer("Height"));
    const double scale = check.scale.factor();
    if (shot.isNull()) {
        report << "the screenshot is empty\n";
        return false;
    }

    const std::vector<Run> pictureColumns = runs(picture, width, height, false);
    const std::vector<Run> pictureRows = runs(picture, width, height, true);
    std::vector<Run> shownColumns = runs(shot, shot.width(), shot.height(), false);
    const std::vector<Run> shownRows = runs(shot, shot.width(), shot.height(), true);
    // Right of a picture narrower than the control, the background: one run of one colour.
    if (width < control.integer("Width")) {
        const Run background = shownColumns.back();
        for (int y = 1; y < shot.height(); ++y) {
            if (shot.pixel(background.start, y) != shot.pixel(background.start, 0)) {
                report << "the last screen columns, from " << background.start
                       << ", are not the background's one colour\n";
                return false;
            }
        }
        shownColumns.pop_back();
    }
    if (shownColumns.size() != pictureColumns.size() || shownRows.size() != pictureRows.size()) {
        report << "the screen shows " << shownColumns.size() << " x " << shownRows.size()
               << " blocks of pixels, not the picture's " << pictureColumns.size() << " x "
               << pictureRows.size() << " runs of different columns and rows\n";
        return false;
    }
    for (std::size_t row = 0; row < shownRows.size(); ++row) {
        for (std::size_t column = 0; column < shownColumns.size(); ++column) {
            const int x = pictureColumns[column].start, y = pictureRows[row].start;
            const int screenX = shownColumns[column].start, screenY = shownRows[row].start;
            const TColor want = pixelAt(picture, x, y), got = pixelAt(shot, screenX, screenY);
            if (want != got) {
                report << "the picture's pixel " << x << ", " << y << " is " << describe(want)
                       << ", but the screen shows " << describe(got) << " at " << screenX << ", "
                       << screenY << '\n';
                return false;
            }
        }
    }
    return lengthsScaled(shownColumns, pictureColumns, scale, "columns", report) &&
           lengthsScaled(shownRows, pictureRows, scale, "rows", report);
}

}  // namespace

ScreenshotCheck::Mode screenshotCheckMode(const std::string& word) {
    if (word == "before") {
        return ScreenshotCheck::Mode::Before;
    }
    if (word == "after") {
        return ScreenshotCheck::Mode::After;
    }
    if (word == "painted") {
        return ScreenshotCheck::Mode::Painted;
    }
    throw std::invalid_argument("no check is named " + word);
}

bool screenshotsAlike(const QImage& earlier, const QImage& later, std::ostream& report) {
    if (earlier.size() != later.size()) {
        report << "the screenshots differ in size\n";
        return false;
    }
    const QImage first = earlier.convertToFormat(QImage::Format_RGB32);
    const QImage second = later.convertToFormat(QImage::Format_RGB32);
    const Expected fromFirst = [&first](int x, int y) { return pixelAt(first, x, y); };
    return countDifferences(second, "the later screenshot", second.rect(), fromFirst, &report) == 0;
}

bool screenshotShows(const QImage& screenshot, const FormDescription& form,
                     const ScreenshotCheck& check, std::ostream& report) {
    using Mode = ScreenshotCheck::Mode;
    const QImage image = screenshot.convertToFormat(QImage::Format_RGB32);
    if (check.mode == Mode::Blocks) {
        return showsInBlocks(image, form, check, report);
    }
    const QImage source = storedPicture("source.bmp");
    const QImage plot = storedPicture("plot.bmp");
    if (form.text("Color") != "clBtnFace") {
        throw std::runtime_error("the form is not in the desktop's button face");
    }
    const TColor background = colorOf(check.buttonFace);
    const Control sourceImage = placeOf(form, "Image1", "source picture");
    const std::vector<Control> plots = {placeOf(form, "Image2", "red plot"),
                                        placeOf(form, "Image3", "green plot"),
                                        placeOf(form, "Image4", "blue plot")};
    std::vector<std::pair<Control, TColor>> textBoxes;
    for (const FormDescription& control : form.controls) {
        if (control.className != "TMemo") {
            continue;
        }
        Control inside = placeOf(form, control.name, "inside the text box");
        inside.left += kTextBoxInset;
        inside.top += kTextBoxInset;
        inside.width -= 2 * kTextBoxInset;
        inside.height -= 2 * kTextBoxInset;
        textBoxes.emplace_back(inside, colorOf(fixedColor(control.text("Color"))));
    }
    const ShownForm shownForm = ShownForm(form, check.scale, {}).scrolledTo(check.scrolledX, 0);
    const Window window(image, shownForm, check.scale.factor(), check.cutAtEdges);
    // The quiet mode says nothing.
    std::ostream* said = check.mode == Mode::Painted ? nullptr : &report;

    std::vector<Control> controls = {sourceImage, plots[0], plots[1], plots[2]};
    for (const auto& [inside, color] : textBoxes) {
        controls.push_back(inside);
    }
    bool inside = true;
    for (const Control& control : controls) {
        if (!window.showsWhole(control)) {
            if (said) {
                *said << control.name << ": does not lie wholly inside the " << image.width()
                      << " x " << image.height() << " screenshot\n";
            }
            inside = false;
        }
    }
    if (!inside) {
        return false;
    }

    const Expected blankPlot = shown(plot, background);

    if (check.mode == Mode::Painted) {
        for (const Control& control : plots) {
            if (window.mismatches(control, blankPlot, nullptr) == 0) {
                return false;
            }
        }
        return true;
    }

    int wrong = window.mismatches(sourceImage, shown(source, background), said);
    if (check.mode == Mode::Before) {
        for (const Control& control : plots) {
            wrong += window.mismatches(control, blankPlot, said);
        }
        for (const auto& [inside, color] : textBoxes) {
            wrong += window.mismatches(inside, filled(color), said);
        }
    } else {
        const ExpectedPlots expected(source);
        for (int channel : {ExpectedPlots::Red, ExpectedPlots::Green, ExpectedPlots::Blue}) {
            wrong += window.mismatches(
                plots[channel], plotted(blankPlot, expected, ExpectedPlots::Channel(channel)),
                said);
        }
    }
    return wrong == 0;
}
