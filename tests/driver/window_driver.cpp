// Runs the program in a window on the X server DISPLAY names and takes it through a list of steps
// as a person would, checking what the window shows against the form file, which the tests' own
// reader reads: every place comes from there, through ShownForm. The Qt program's window tests on
// X11 and Wayland, the Windows program's under Wine, the package and installer tests run it;
// `window-driver --help` prints its options and its steps, which DriverSteps.cpp lists.

#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "DriverCommandLine.h"
#include "DriverSession.h"
#include "FormDescription.h"

int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == "--help") {
        printDriverManual(std::cout);
        return 0;
    }
    DriverOptions options;
    try {
        options = readDriverCommandLine(argc, argv);
    } catch (const std::exception& error) {
        std::cerr << "window-driver: " << error.what() << '\n' << kDriverUsage;
        return 2;
    }
    std::string current;
    try {
        const FormDescription form = readFormDescription(options.formFile);
        DriverSession session(options, form);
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
