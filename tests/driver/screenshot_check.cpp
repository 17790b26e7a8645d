// The screenshot check's command line, for the web page's tests, which photograph the page in a
// browser; the window driver runs the check in its own process.
//
//   screenshot-check --mode before|after|painted --form FORM_FILE --shot SCREENSHOT
//                    [--scroll X] [--scale S | --dpi D] [--button-face RRGGBB] [--cut-at-edges]
//   screenshot-check --mode same --shot SCREENSHOT --earlier SCREENSHOT
//
// --scroll says how far the window shows its content scrolled to the left, as its scroll bar
// counts, 0 when left out; --scale Qt's or the browser's scale factor, 1 when left out, or --dpi
// the Windows program's dots per inch; --button-face the colour the form's clBtnFace shows as, Qt's
// and Chromium's EFEFEF when left out; --cut-at-edges lets the screenshot's edges cut controls
// off, as a viewport does. `same` asks whether two screenshots are alike in every pixel.
//
// Exit status 0 when the screenshot is as it must be, 1 when it is not, with what differs, 2 when
// the command line, the form file or a picture cannot be used.

#include <QImage>
#include <exception>
#include <iostream>
#include <map>
#include <set>
#include <stdexcept>
#include <string>

#include "FormDescription.h"
#include "ScreenshotCheck.h"

namespace {

const std::set<std::string> kValued = {"--mode",   "--form",  "--shot", "--earlier",
                                       "--scroll", "--scale", "--dpi",  "--button-face"};

QImage picture(const std::string& path) {
    QImage image;
    if (!image.load(QString::fromStdString(path))) {
        throw std::runtime_error(path + ": not a picture that can be read");
    }
    return image;
}

bool passes(const std::map<std::string, std::string>& named) {
    const auto value = [&named](const std::string& option) {
        const auto found = named.find(option);
        if (found == named.end()) {
            throw std::invalid_argument(option + " is missing");
        }
        return found->second;
    };
    const QImage shot = picture(value("--shot"));
    if (value("--mode") == "same") {
        return screenshotsAlike(picture(value("--earlier")), shot, std::cout);
    }
    ScreenshotCheck check;
    check.mode = screenshotCheckMode(value("--mode"));
    if (named.contains("--scroll")) {
        check.scrolledX = std::stoi(value("--scroll"));
    }
    if (named.contains("--scale")) {
        check.scale = FormScale::qt(std::stod(value("--scale")));
    }
    if (named.contains("--dpi")) {
        check.scale = FormScale::windows(std::stoi(value("--dpi")));
    }
    if (named.contains("--button-face")) {
        check.buttonFace = QColor(QString::fromStdString(value("--button-face")).prepend('#'));
        if (!check.buttonFace.isValid()) {
            throw std::invalid_argument("--button-face takes RRGGBB");
        }
    }
    check.cutAtEdges = named.contains("--cut-at-edges");
    return screenshotShows(shot, readFormDescription(value("--form")), check, std::cout);
}

}  // namespace

int main(int argc, char** argv) {
    std::map<std::string, std::string> named;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--cut-at-edges") {
            named[option];
        } else if (kValued.contains(option) && i + 1 < argc) {
            named[option] = argv[++i];
        } else {
            std::cerr << "screenshot-check: cannot follow " << option << '\n';
            return 2;
        }
    }
    try {
        return passes(named) ? 0 : 1;
    } catch (const std::exception& error) {
        std::cerr << "screenshot-check: " << error.what() << '\n';
        return 2;
    }
}
