// Compares a screenshot of the program's window with what the window must show, worked out from the
// form file, read by the tests' own reader, and the stored pictures: the source picture as it is,
// each plot as the source picture's channel counts, counted here, must draw it, and each text box
// in its colour.
//
//   screenshot_check before FORM SHOT X Y    the window as it opens: the source shown, plots blank
//   screenshot_check after FORM SHOT X Y     the window once Start has been pressed
//   screenshot_check painted FORM SHOT X Y   quiet; succeeds once no plot is blank any more
//   screenshot_check same SHOT SHOT          two screenshots alike in every pixel
//
// FORM is the form file, which says where the controls stand. X and Y are the screen position of
// the window's client area. A fifth argument, SCROLL, says how far the window shows its content
// scrolled to the left, as its scroll bar counts, 0 when it is left out; a sixth, SCALE, how the
// screen scales the form: Qt's scale factor, 1 when it is left out, or dpi:DOTS_PER_INCH for the
// Windows program, whose scroll bar counts screen pixels. Where each control then stands is
// ShownForm's to say. A seventh, BUTTON_FACE, the desktop's button face as RRGGBB in hex, the
// colour the form stores as clBtnFace, Qt's EFEFEF when it is left out. A scaled window shows each
// picture pixel as the block of screen pixels nearest-neighbour scaling gives it, with no blending.
// An eighth and a ninth, RIGHT and BOTTOM, are the screenshot's column and row where the client
// area ends, for a window that cuts its content off there: a control may reach beyond those edges,
// and only the part inside is compared. Every other control must lie wholly inside the
// screenshot. Exit status: 0 when the
// screenshot is as it must be, 1 when it is not, 2 when it cannot be read.

#include <QImage>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iostream>
#include <limits>
#include <string>
#include <vector>

#include "ExpectedPlots.h"
#include "FormDescription.h"
#include "ShownForm.h"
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

// Reads SCALE: a scale factor, or dpi:DOTS_PER_INCH.
ScreenScale scaleFrom(const std::string& word) {
    if (word.starts_with("dpi:")) {
        return ScreenScale::windows(std::stoi(word.substr(4)));
    }
    return ScreenScale::qt(std::stod(word));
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
bool readPicture(QImage& picture, const char* name) {
    const std::filesystem::path path = std::filesystem::path(RESOURCES_DIR) / name;
    if (!picture.load(QString::fromStdString(path.string()), "BMP")) {
        std::cerr << path << ": not a picture that can be read\n";
        return false;
    }
    return true;
}

TColor pixelAt(const QImage& image, int x, int y) {
    const QRgb rgb = image.pixel(x, y);
    return packColor(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

// Counts the pixels of `area` (screen coordinates) that differ from `expected`, a function of the
// position inside the area; when `report` is set, says which and where.
int countDifferences(const QImage& image, const std::string& name, const QRect& area,
                     const Expected& expected, bool report) {
    int count = 0;
    for (int y = 0; y < area.height(); ++y) {
        for (int x = 0; x < area.width(); ++x) {
            const TColor want = expected(x, y);
            const TColor found = pixelAt(image, area.left() + x, area.top() + y);
            if (want == found) {
                continue;
            }
            if (report && count < kReportedMismatches) {
                std::cout << name << ": at (" << area.left() + x << ", " << area.top() + y
                          << ") on the screen";
                if (area != image.rect()) {
                    std::cout << ", (" << x << ", " << y << ") inside";
                }
                std::cout << ": expected " << describe(want) << ", found " << describe(found)
                          << '\n';
            }
            ++count;
        }
    }
    if (report && count > 0) {
        std::cout << name << ": " << count << " of " << area.width() * area.height()
                  << " pixels differ\n";
    }
    return count;
}

// A screenshot seen from the window's client area.
class Window {
public:
    Window(const QImage& image, int clientX, int clientY, const ShownForm& shown, double scale,
           QPoint clientEnd)
        : image_(image),
          clientX_(clientX),
          clientY_(clientY),
          shown_(shown),
          scale_(scale),
          clientEnd_(clientEnd) {}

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
    int mismatches(const Control& control, const Expected& expected, bool report) const {
        const Expected scaled = [this, &expected](int x, int y) {
            return expected(int(x / scale_), int(y / scale_));
        };
        return countDifferences(image_, control.name, areaOf(control) & client() & image_.rect(),
                                scaled, report);
    }

private:
    const QImage& image_;
    int clientX_;
    int clientY_;
    // Where the control stands in the screenshot.
    QRect areaOf(const Control& control) const {
        const Rect place = shown_.place({control.left, control.top, control.width, control.height});
        return QRect(clientX_ + place.x, clientY_ + place.y, place.width, place.height);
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

int usage() {
    std::cerr << "usage: screenshot_check before|after|painted FORM_FILE SCREENSHOT CLIENT_X"
                 " CLIENT_Y [SCROLL [SCALE [BUTTON_FACE [RIGHT BOTTOM]]]]\n"
                 "       screenshot_check same SCREENSHOT SCREENSHOT\n";
    return 2;
}

bool load(QImage& image, const char* path) {
    if (!image.load(QString::fromLocal8Bit(path))) {
        std::cerr << path << ": not a picture that can be read\n";
        return false;
    }
    image = image.convertToFormat(QImage::Format_RGB32);
    return true;
}

int compareWhole(const char* firstPath, const char* secondPath) {
    QImage first, second;
    if (!load(first, firstPath) || !load(second, secondPath)) {
        return 2;
    }
    if (first.size() != second.size()) {
        std::cout << "the screenshots differ in size\n";
        return 1;
    }
    const Expected earlier = [&first](int x, int y) { return pixelAt(first, x, y); };
    const int differences =
        countDifferences(second, "the later screenshot", second.rect(), earlier, true);
    return differences == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "same") {
        return compareWhole(argv[2], argv[3]);
    }
    if (argc < 6 || argc == 10 || argc > 11) {
        return usage();
    }
    const std::string mode = argv[1];
    if (mode != "before" && mode != "after" && mode != "painted") {
        return usage();
    }
    QImage image, source, plot;
    if (!load(image, argv[3]) || !readPicture(source, "source.bmp") ||
        !readPicture(plot, "plot.bmp")) {
        return 2;
    }
    const QColor buttonFace(QString("#") + (argc >= 9 ? argv[8] : "EFEFEF"));
    if (!buttonFace.isValid()) {
        return usage();
    }
    std::vector<Control> plots;
    Control sourceImage;
    std::vector<std::pair<Control, TColor>> textBoxes;
    TColor background = 0;
    FormDescription form;
    try {
        form = readFormDescription(argv[2]);
        if (form.text("Color") != "clBtnFace") {
            std::cerr << "form file: the form is not in the desktop's button face\n";
            return 2;
        }
        background = packColor(buttonFace.red(), buttonFace.green(), buttonFace.blue());
        sourceImage = placeOf(form, "Image1", "source picture");
        plots = {placeOf(form, "Image2", "red plot"), placeOf(form, "Image3", "green plot"),
                 placeOf(form, "Image4", "blue plot")};
        for (const FormDescription& control : form.controls) {
            if (control.className != "TMemo") {
                continue;
            }
            Control inside = placeOf(form, control.name, "inside the text box");
            inside.left += kTextBoxInset;
            inside.top += kTextBoxInset;
            inside.width -= 2 * kTextBoxInset;
            inside.height -= 2 * kTextBoxInset;
            const QColor color = fixedColor(control.text("Color"));
            textBoxes.emplace_back(inside, packColor(color.red(), color.green(), color.blue()));
        }
    } catch (const std::exception& error) {
        std::cerr << "form file: " << error.what() << '\n';
        return 2;
    }
    const ScreenScale scale = scaleFrom(argc >= 8 ? argv[7] : "1");
    const ShownForm shownForm =
        ShownForm(form, scale, {}).scrolledTo(argc >= 7 ? std::stoi(argv[6]) : 0, 0);
    const Window window(
        image, std::stoi(argv[4]), std::stoi(argv[5]), shownForm, scale.factor(),
        argc == 11 ? QPoint(std::stoi(argv[9]), std::stoi(argv[10]))
                   : QPoint(std::numeric_limits<int>::max(), std::numeric_limits<int>::max()));

    std::vector<Control> controls = {sourceImage, plots[0], plots[1], plots[2]};
    for (const auto& [inside, color] : textBoxes) {
        controls.push_back(inside);
    }
    bool inside = true;
    for (const Control& control : controls) {
        if (!window.showsWhole(control)) {
            if (mode != "painted") {
                std::cout << control.name << ": does not lie wholly inside the " << image.width()
                          << " x " << image.height() << " screenshot\n";
            }
            inside = false;
        }
    }
    if (!inside) {
        return 1;
    }

    const Expected blankPlot = shown(plot, background);

    if (mode == "painted") {
        for (const Control& control : plots) {
            if (window.mismatches(control, blankPlot, false) == 0) {
                return 1;
            }
        }
        return 0;
    }

    int wrong = window.mismatches(sourceImage, shown(source, background), true);
    if (mode == "before") {
        for (const Control& control : plots) {
            wrong += window.mismatches(control, blankPlot, true);
        }
        for (const auto& [inside, color] : textBoxes) {
            wrong += window.mismatches(inside, filled(color), true);
        }
    } else {
        const ExpectedPlots expected(source);
        for (int channel : {ExpectedPlots::Red, ExpectedPlots::Green, ExpectedPlots::Blue}) {
            wrong += window.mismatches(
                plots[channel], plotted(blankPlot, expected, ExpectedPlots::Channel(channel)),
                true);
        }
    }
    return wrong == 0 ? 0 : 1;
}
