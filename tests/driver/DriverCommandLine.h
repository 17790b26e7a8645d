#pragma once

// The window driver's command line: its options, the form file, the steps with their words and
// the program to run, as `window-driver --help` describes them.

#include <QColor>
#include <ostream>
#include <string>
#include <vector>

#include "ScreenshotCheck.h"
#include "ShownForm.h"

struct DriverOptions {
    FormScale scale = FormScale::qt(1);
    std::string work = ".";
    QColor buttonFace = kQtButtonFace;
    std::string clientArea;
    std::vector<int> decorations;  // left, right, top and bottom; empty on a plain X display
    std::vector<int> closeButton;
    std::string dpiChanged;
    std::string artwork;
    std::string formFile;
    std::vector<std::vector<std::string>> steps;
    std::vector<std::string> program;
};

// Reads the command line; throws std::invalid_argument, saying why, for one it cannot follow, such
// as a step no step is named or a step short of its words.
DriverOptions readDriverCommandLine(int argc, char** argv);
// The first lines of the manual, which say how the command is used.
extern const char* const kDriverUsage;
// The options and the steps with what each does, for `window-driver --help`.
void printDriverManual(std::ostream& out);
