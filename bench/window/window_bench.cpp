// Times the program's window from outside, on the X server it is shown on, beside its references:
// from the process's start to its first complete frame, from a click on Start to the plots painted,
// and the process's peak resident memory. The program is only started, clicked and closed, as a
// person would, by the tests' window driver. A window counts as painted when the server has
// reported drawing over every pixel of the areas in question; for the form, those areas must also
// show what the settled window showed in an unrecorded first round, so that an incomplete or early
// frame does not count.
//
// Usage: window-bench [OPTION]... RUNS PROGRAM MINIMAL-WINDOW FORM-REPAINT SAME-CONTROLS FORM_FILE
//   --launcher COMMAND   runs each of the three through COMMAND, such as wine
//   --size WIDTHxHEIGHT  the size the program's window must have, checked as it opens; where it
//                        is left out, the form's stored size, as with no window manager
//   --scale S            Qt's scale factor on this screen; 1 when left out
//   --dpi D              the Windows program on a screen of D dots per inch

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "FormDescription.h"
#include "ShownForm.h"
#include "WindowDriver.h"

namespace {

using Clock = WindowDriver::Clock;
using Picture = WindowDriver::Picture;

// Where the window shows the pictures and Start.
struct Layout {
    Rect source;
    std::vector<Rect> plots;
    Rect start;
    Size size;  // the size the window must have; 0 by 0: not checked
};

Layout layoutOf(const FormDescription& form, FormScale scale, Size size) {
    const Size client = size.width > 0 ? size : Size{form.integer("Width"), form.integer("Height")};
    const ShownForm shown(form, scale, client);
    for (const FormDescription& control : form.controls) {
        if (control.className == "TButton" && control.has("Caption") &&
            control.text("Caption") == "Start") {
            return {shown.control("Image1"),
                    {shown.control("Image2"), shown.control("Image3"), shown.control("Image4")},
                    shown.control(control.name),
                    size};
        }
    }
    throw std::runtime_error("the form has no button captioned Start");
}

double milliseconds(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

struct Samples {
    std::vector<double> startMs, pressMs, peakMiB;
};

// One program under measurement and what its settled window shows, learnt in the first round.
struct Subject {
    std::string name;
    std::vector<std::string> command;
    // Whether it is pressed and then closed; otherwise it ends by itself after its first paint.
    bool pressed = false;
    Picture started{}, painted{};
    Samples samples{};
};

void runOnce(WindowDriver& driver, const Layout& layout, Subject& subject, bool learning) {
    const std::vector<Rect> plots = layout.plots;
    std::vector<Rect> pictures = plots;
    pictures.push_back(layout.source);
    const Clock::time_point started = driver.spawn(subject.command);
    const Clock::time_point shown = driver.waitDrawn(pictures, subject.started);
    double pressMs = 0;
    if (subject.pressed) {
        const auto [width, height] = driver.windowSize();
        if (layout.size.width > 0 && (width != layout.size.width || height != layout.size.height)) {
            throw std::runtime_error(
                "the window is " + std::to_string(width) + "x" + std::to_string(height) + ", not " +
                std::to_string(layout.size.width) + "x" + std::to_string(layout.size.height));
        }
        driver.waitSettled();
        if (learning) {
            subject.started = driver.capture(pictures);
        }
        const Rect start = layout.start;
        driver.pointerTo(start.x + start.width / 2, start.y + start.height / 2);
        driver.waitSettled();
        driver.watch(plots);
        const Clock::time_point pressed = Clock::now();
        driver.click();
        pressMs = milliseconds(driver.waitDrawn(plots, subject.painted) - pressed);
        driver.waitSettled();
        if (learning) {
            subject.painted = driver.capture(plots);
        }
        driver.requestClose();
    }
    const double peakMiB = driver.waitExit() / 1024.0;
    if (!learning) {
        subject.samples.startMs.push_back(milliseconds(shown - started));
        subject.samples.pressMs.push_back(pressMs);
        subject.samples.peakMiB.push_back(peakMiB);
    }
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void printRow(const char* measure, const Subject& subject, const std::vector<double>& values,
              const char* unit) {
    const auto [min, max] = std::minmax_element(values.begin(), values.end());
    std::printf("%-9s %-26s %8.2f %8.2f %8.2f  %s\n", measure, subject.name.c_str(), median(values),
                *min, *max, unit);
}

void printVerdict(const char* measure, const std::string& comparison, const char* target,
                  bool met) {
    std::printf("%-9s %-50s %-17s %s\n", measure, comparison.c_str(), target,
                met ? "met" : "MISSED");
}

std::string format(const char* pattern, double value) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    FormScale scale = FormScale::qt(1);
    Size size;
    std::vector<std::string> launcher;
    int first = 1;
    for (; first + 1 < argc && std::strncmp(argv[first], "--", 2) == 0; first += 2) {
        const std::string option = argv[first];
        const char* value = argv[first + 1];
        bool read = true;
        if (option == "--launcher") {
            launcher = {value};
        } else if (option == "--size") {
            read = std::sscanf(value, "%dx%d", &size.width, &size.height) == 2;
        } else if (option == "--scale") {
            double factor = 1;
            read = std::sscanf(value, "%lf", &factor) == 1;
            scale = FormScale::qt(factor);
        } else if (option == "--dpi") {
            int dotsPerInch = 96;
            read = std::sscanf(value, "%d", &dotsPerInch) == 1;
            scale = FormScale::windows(dotsPerInch);
        } else {
            read = false;
        }
        if (!read) {
            std::fprintf(stderr, "window-bench: %s %s: not an option and value it takes\n",
                         option.c_str(), value);
            return 2;
        }
    }
    if (argc - first != 6) {
        std::fprintf(stderr,
                     "usage: %s [--launcher COMMAND] [--size WIDTHxHEIGHT] [--scale S | --dpi D]"
                     " RUNS PROGRAM MINIMAL-WINDOW FORM-REPAINT SAME-CONTROLS FORM_FILE\n",
                     argv[0]);
        return 2;
    }
    const int runs = std::atoi(argv[first]);
    const auto command = [&launcher](std::initializer_list<const char*> words) {
        std::vector<std::string> line = launcher;
        line.insert(line.end(), words.begin(), words.end());
        return line;
    };
    Subject program{"channel-histograms", command({argv[first + 1]}), true};
    Subject minimal{"minimal window", command({argv[first + 2]})};
    // Not a target's reference: it shows what drawing any text at all adds to a start-up.
    Subject minimalText{"minimal window with text", command({argv[first + 2], "--text"})};
    Subject repaint{"form with a plain repaint", command({argv[first + 3]}), true};
    // The same toolkit controls and pictures built without the program's component layer: the
    // least a window that shows what the program shows can be.
    Subject sameControls{"same controls, no layer", command({argv[first + 4]}), true};
    const std::vector<Subject*> subjects{&program, &minimal, &minimalText, &repaint, &sameControls};
    try {
        const FormDescription form = readFormDescription(argv[first + 5]);
        const Layout layout = layoutOf(form, scale, size);
        WindowDriver driver;
        std::fprintf(stderr, "timing %zu processes %d times after one unrecorded round\n",
                     subjects.size(), runs);
        for (int round = 0; round <= runs; ++round) {
            for (Subject* subject : subjects) {
                try {
                    runOnce(driver, layout, *subject, round == 0);
                } catch (const std::exception& error) {
                    throw std::runtime_error(subject->name + ": " + error.what());
                }
            }
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "\nwindow-bench: %s\n", error.what());
        return 1;
    }

    std::printf("%d runs of each under Xvfb with no window manager\n\n", runs);
    std::printf("%-9s %-26s %8s %8s %8s\n", "measure", "process", "median", "min", "max");
    for (const Subject* subject : subjects) {
        printRow("start-up", *subject, subject->samples.startMs, "ms");
    }
    for (const Subject* subject : {&program, &repaint, &sameControls}) {
        printRow("press", *subject, subject->samples.pressMs, "ms");
    }
    for (const Subject* subject : subjects) {
        printRow("peak RSS", *subject, subject->samples.peakMiB, "MiB");
    }

    // The Qt program is held against the minimal window with text, as any Qt window with text
    // loads the fonts; the Windows program, run through a launcher, against the plain one, as Wine
    // shows text at no cost worth measuring.
    const bool windows = !launcher.empty();
    const Subject& reference = windows ? minimal : minimalText;
    const double startRatio = median(program.samples.startMs) / median(reference.samples.startMs);
    const double pressRatio = median(program.samples.pressMs) / median(repaint.samples.pressMs);
    const double extraMiB = median(program.samples.peakMiB) - median(reference.samples.peakMiB);
    const double startGoal = windows ? 1.3 : 1.05;
    const double extraGoal = windows ? 4 : 2;
    std::printf("\nmedians against the goals\n");
    printVerdict("start-up", "program / " + reference.name + format(" = %.2f", startRatio),
                 format("goal <= %.2f", startGoal).c_str(), startRatio <= startGoal);
    printVerdict("press", format("program / plain repaint = %.2f", pressRatio), "goal <= 1.10",
                 pressRatio <= 1.1);
    printVerdict("peak RSS", "program - " + reference.name + format(" = %+.2f MiB", extraMiB),
                 format("goal <= +%.0f MiB", extraGoal).c_str(), extraMiB <= extraGoal);

    std::printf("\nmedians against the same controls without the component layer\n");
    const Samples& floor = sameControls.samples;
    std::printf("%-9s %s\n", "start-up",
                format("program / same controls = %.2f",
                       median(program.samples.startMs) / median(floor.startMs))
                    .c_str());
    std::printf("%-9s %s\n", "press",
                format("program / same controls = %.2f",
                       median(program.samples.pressMs) / median(floor.pressMs))
                    .c_str());
    std::printf("%-9s %s\n", "peak RSS",
                format("program - same controls = %+.2f MiB",
                       median(program.samples.peakMiB) - median(floor.peakMiB))
                    .c_str());
    return 0;
}
