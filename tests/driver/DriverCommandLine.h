#pragma once

// The window driver's command line: its options, the form file, the steps with their words and
// the program to run, as window_driver.cpp describes them.

#include <string>
#include <vector>

#include "ShownForm.h"

struct DriverOptions {
    ScreenScale scale = ScreenScale::qt(1);
    std::string work = ".";
    std::string check;
    std::string buttonFace = "EFEFEF";
    std::string clientArea;
    std::vector<int> decorations;  // left, right, top and bottom; empty on a plain X display
    std::vector<int> closeButton;
    std::string dpiChanged;
    std::string artwork;
    std::string formFile;
    std::vector<std::vector<std::string>> steps;
    std::vector<std::string> program;
};

// Reads the command line into `options`: false, or a thrown std::exception, for one it cannot
// follow.
bool readDriverCommandLine(int argc, char** argv, DriverOptions& options);
// Says how the command is used; the exit status for a command line it cannot follow.
int driverUsage();
