// Runs the program in a window on the X server DISPLAY names and takes it through a list of steps
// as a person would, checking what the window shows against the form file, which the tests' own
// reader reads: every place comes from there, through ShownForm.
//
//   window-driver [OPTION]... FORM_FILE STEP... -- PROGRAM [ARGUMENT]...
//
//   --scale S            Qt's scale factor on this screen; 1 when left out
//   --dpi D              the Windows program on a screen of D dots per inch
//   --work DIR           where the screenshots and the check's reports go; . when left out
//   --check PROGRAM      the screenshot check (tests/window/ScreenshotCheck.cpp)
//   --button-face RRGGBB the desktop's button face, which the form's clBtnFace shows as
//   --client-area COMMAND  a command that prints where the client area stands on the screen, as
//                        X Y WIDTH HEIGHT, for a program that draws its own frame inside its X
//                        window, as Wine's do; otherwise the X window is the client area
//
// Steps, each one word and its arguments:
//
//   open                 starts the program; waits until its window, titled with the form's
//                        caption, has been drawn all over and has gone quiet
//   place                the framed window stands where the form says and is as large, scaled;
//                        on Qt scaled, within a screen pixel and the rounding of the frame
//   shows MODE NAME      the client area, as DIR/NAME.png, passes `check MODE` within 20 s; the
//                        check's report in DIR/NAME.txt
//   click CONTROL        clicks the middle of the control named CONTROL and waits until the
//                        window is quiet again, the pointer out of the way
//   same NAME NAME       the two screenshots are alike in every pixel
//   run COMMAND          runs the shell command COMMAND, which must succeed, then waits until the
//                        window is quiet: what a screen reader or another client does meanwhile
//   close                asks the window to close; the program ends with status 0
//
// Exit status 0 when every step passed, 1 with the failed step and the reason otherwise, 2 for a
// command line it cannot follow.

#include <QImage>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "FormDescription.h"
#include "ShownForm.h"
#include "WindowDriver.h"

namespace {

using namespace std::chrono_literals;

struct Options {
    ScreenScale scale = ScreenScale::qt(1);
    std::string work = ".";
    std::string check;
    std::string buttonFace = "EFEFEF";
    std::string clientArea;
    std::string formFile;
    std::vector<std::vector<std::string>> steps;
    std::vector<std::string> program;
};

int usage() {
    std::cerr << "usage: window-driver [--scale S | --dpi D] [--work DIR] [--check PROGRAM]"
                 " [--button-face RRGGBB] FORM_FILE STEP... -- PROGRAM [ARGUMENT]...\n";
    return 2;
}

// How many words each step takes after its own.
int argumentsOf(const std::string& step) {
    if (step == "open" || step == "place" || step == "close") {
        return 0;
    }
    if (step == "click" || step == "run") {
        return 1;
    }
    if (step == "shows" || step == "same") {
        return 2;
    }
    return -1;
}

bool parse(int argc, char** argv, Options& options) {
    int i = 1;
    for (; i + 1 < argc && std::string(argv[i]).starts_with("--"); i += 2) {
        const std::string option = argv[i], value = argv[i + 1];
        if (option == "--scale") {
            options.scale = ScreenScale::qt(std::stod(value));
        } else if (option == "--dpi") {
            options.scale = ScreenScale::windows(std::stoi(value));
        } else if (option == "--work") {
            options.work = value;
        } else if (option == "--check") {
            options.check = value;
        } else if (option == "--button-face") {
            options.buttonFace = value;
        } else if (option == "--client-area") {
            options.clientArea = value;
        } else {
            return false;
        }
    }
    if (i >= argc) {
        return false;
    }
    options.formFile = argv[i++];
    while (i < argc && std::string(argv[i]) != "--") {
        const int count = argumentsOf(argv[i]);
        if (count < 0 || i + count >= argc) {
            return false;
        }
        options.steps.emplace_back(argv + i, argv + i + 1 + count);
        i += 1 + count;
    }
    options.program.assign(argv + std::min(i + 1, argc), argv + argc);
    return !options.program.empty();
}

// The command's exit status, or -1 when it could not be run.
int run(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string quoted(const std::string& word) {
    std::string text = "'";
    for (char c : word) {
        text += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return text + "'";
}

class Session {
public:
    Session(const Options& options, const FormDescription& form)
        : options_(options), form_(form), driver_(form.text("Caption")) {}

    void step(const std::vector<std::string>& step) {
        const std::string& name = step[0];
        if (name == "open") {
            driver_.spawn(options_.program);
            driver_.waitDrawn({}, {});
            driver_.waitSettled();
            readClientArea();
        } else if (name == "place") {
            checkPlace();
        } else if (name == "shows") {
            shows(step[1], step[2]);
        } else if (name == "click") {
            click(step[1]);
        } else if (name == "same") {
            if (run(options_.check + " same " + quoted(shot(step[1])) + " " +
                    quoted(shot(step[2]))) != 0) {
                throw std::runtime_error(step[1] + ".png and " + step[2] + ".png differ");
            }
        } else if (name == "run") {
            if (run(step[1]) != 0) {
                throw std::runtime_error("the command failed");
            }
            driver_.waitSettled();
        } else if (name == "close") {
            driver_.requestClose();
            driver_.waitExit();
        }
    }

private:
    ShownForm shown() const {
        return ShownForm(form_, options_.scale, {client_.width, client_.height});
    }

    // Where the client area stands in the X window.
    void readClientArea() {
        const Size size = driver_.windowSize();
        client_ = {0, 0, size.width, size.height};
        if (options_.clientArea.empty()) {
            return;
        }
        FILE* output = popen(options_.clientArea.c_str(), "r");
        Rect screen;
        const bool read = output && std::fscanf(output, "%d %d %d %d", &screen.x, &screen.y,
                                                &screen.width, &screen.height) == 4;
        if (output) {
            pclose(output);
        }
        if (!read) {
            throw std::runtime_error("the client area could not be read");
        }
        const Rect window = driver_.screenPlace();
        client_ = {screen.x - window.x, screen.y - window.y, screen.width, screen.height};
    }

    std::string shot(const std::string& name) const { return options_.work + "/" + name + ".png"; }

    void checkPlace() {
        const Rect want{options_.scale.toScreen(form_.integer("Left")),
                        options_.scale.toScreen(form_.integer("Top")),
                        options_.scale.toScreen(form_.integer("Width")),
                        options_.scale.toScreen(form_.integer("Height"))};
        // Scaled by Qt, the frame's whole screen pixels are a fraction of the window's own, so
        // place and size may miss by one of those and the rounding to the screen's.
        const double slack = options_.scale.windows() || options_.scale.factor() == 1
                                 ? 0
                                 : options_.scale.factor() + 1;
        const auto near = [slack](int got, int want) { return std::abs(got - want) <= slack; };
        Rect got;
        const bool placed = driver_.waitUntil(
            [&] {
                return driver_.framedPlace(got) && near(got.x, want.x) && near(got.y, want.y) &&
                       near(got.width, want.width) && near(got.height, want.height);
            },
            20s);
        if (!placed) {
            throw std::runtime_error("the framed window is " + std::to_string(got.width) + "x" +
                                     std::to_string(got.height) + "+" + std::to_string(got.x) +
                                     "+" + std::to_string(got.y) + ", not " +
                                     std::to_string(want.width) + "x" +
                                     std::to_string(want.height) + "+" + std::to_string(want.x) +
                                     "+" + std::to_string(want.y));
        }
    }

    void save(const std::string& name) {
        const Size size{client_.width, client_.height};
        const WindowDriver::Picture pixels = driver_.capture({client_});
        if (pixels.size() != std::size_t(size.width) * size.height) {
            throw std::runtime_error("the window could not be photographed");
        }
        QImage image(size.width, size.height, QImage::Format_RGB32);
        for (int y = 0; y < size.height; ++y) {
            for (int x = 0; x < size.width; ++x) {
                image.setPixel(x, y, 0xff000000u | pixels[std::size_t(y) * size.width + x]);
            }
        }
        if (!image.save(QString::fromStdString(shot(name)))) {
            throw std::runtime_error("cannot write " + shot(name));
        }
    }

    std::string checkCommand(const std::string& mode, const std::string& name) const {
        const std::string scale = options_.scale.windows()
                                      ? "dpi:" + std::to_string(int(options_.scale.factor() * 96))
                                      : std::to_string(options_.scale.factor());
        return options_.check + " " + mode + " " + quoted(options_.formFile) + " " +
               quoted(shot(name)) + " 0 0 " + std::to_string(shown().scrolledX()) + " " + scale +
               " " + options_.buttonFace + " >" + quoted(options_.work + "/" + name + ".txt");
    }

    void shows(const std::string& mode, const std::string& name) {
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        for (;;) {
            save(name);
            if (run(checkCommand(mode, name)) == 0) {
                return;
            }
            if (std::chrono::steady_clock::now() >= deadline) {
                throw std::runtime_error("the window does not show `" + mode + "`; see " +
                                         options_.work + "/" + name + ".txt");
            }
            driver_.waitSettled();
        }
    }

    void click(const std::string& control) {
        const Rect place = shown().control(control);
        driver_.pointerTo(client_.x + place.x + place.width / 2,
                          client_.y + place.y + place.height / 2);
        driver_.waitSettled();
        driver_.click();
        driver_.waitSettled();
        driver_.pointerAway();
        driver_.waitSettled();
    }

    const Options& options_;
    const FormDescription& form_;
    WindowDriver driver_;
    Rect client_;
};

}  // namespace

int main(int argc, char** argv) {
    Options options;
    try {
        if (!parse(argc, argv, options)) {
            return usage();
        }
    } catch (const std::exception&) {
        return usage();
    }
    std::string current;
    try {
        const FormDescription form = readFormDescription(options.formFile);
        Session session(options, form);
        for (const std::vector<std::string>& step : options.steps) {
            current.clear();
            for (const std::string& word : step) {
                current += (current.empty() ? "" : " ") + word;
            }
            session.step(step);
        }
    } catch (const std::exception& error) {
        std::cout << "FAILED at `" << current << "`: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
