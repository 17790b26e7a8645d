// Reads the window driver's command line.

#include "DriverCommandLine.h"

#include <algorithm>
#include <iostream>
#include <sstream>
#include <stdexcept>

namespace {

// How many words each step takes after its own.
int argumentsOf(const std::string& step) {
    if (step == "open" || step == "place" || step == "size" || step == "restore" ||
        step == "close") {
        return 0;
    }
    if (step == "click" || step == "push" || step == "run" || step == "key" || step == "changed" ||
        step == "unchanged" || step == "filled" || step == "client-width" || step == "wheel" ||
        step == "wheel-shift" || step == "dpi" || step == "icons" || step == "hears" ||
        step == "fonts" || step == "arrow") {
        return 1;
    }
    if (step == "shows" || step == "same" || step == "storm" || step == "paste-check" ||
        step == "prints" || step == "picture" || step == "resize" || step == "scrolled") {
        return 2;
    }
    if (step == "button") {
        return 4;
    }
    // An unknown step: parse refuses the whole command line on it, so a new step must be listed
    // here with its count.
    return -1;
}

// The `count` numbers of a list such as 3,3,30,3; throws std::invalid_argument for any other.
std::vector<int> numbers(const std::string& list, std::size_t count) {
    std::vector<int> read;
    std::istringstream words(list);
    for (std::string word; std::getline(words, word, ',');) {
        std::size_t end = 0;
        read.push_back(std::stoi(word, &end));
        // stoi stops at the first character it cannot use, so without this 3x would pass as 3.
        if (end != word.size()) {
            throw std::invalid_argument(list);
        }
    }
    if (read.size() != count) {
        throw std::invalid_argument(list);
    }
    return read;
}

}  // namespace

int usage() {
    std::cerr << "usage: window-driver [--scale S | --dpi D] [--work DIR] [--check PROGRAM]"
                 " [--button-face RRGGBB] [--client-area COMMAND] [--dpi-changed COMMAND]"
                 " [--artwork PREFIX] [--wayland L,R,T,B --close-button X,Y]"
                 " FORM_FILE STEP... -- PROGRAM [ARGUMENT]...\n";
    return 2;
}

// Takes the options as pairs of name and value, then the form file, the steps and, after --, the
// program. It fills `options` as it goes, so a refusal leaves them partly set. A bad layout
// returns false, while a number that cannot be read throws.
bool parse(int argc, char** argv, Options& options) {
    int i = 1;
    for (; i + 1 < argc && std::string(argv[i]).starts_with("--"); i += 2) {
        const std::string option = argv[i], value = argv[i + 1];
        // --scale and --dpi set the same field, so the later one wins.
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
        } else if (option == "--wayland") {
            options.decorations = numbers(value, 4);
        } else if (option == "--close-button") {
            options.closeButton = numbers(value, 2);
        } else if (option == "--dpi-changed") {
            options.dpiChanged = value;
        } else if (option == "--artwork") {
            options.artwork = value;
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
        // The step's last argument stands at i + count, which must still lie inside argv.
        if (count < 0 || i + count >= argc) {
            return false;
        }
        // Keeps the step's own word in front: `click Start` has count 1, gives {click, Start} and
        // moves i on by 2.
        options.steps.emplace_back(argv + i, argv + i + 1 + count);
        i += 1 + count;
    }
    // i stands on -- or, when there is none, at argc; min keeps the start from passing the end,
    // and the program is then empty and refused below.
    options.program.assign(argv + std::min(i + 1, argc), argv + argc);
    // The decorations and the close button are given together or not at all; numbers never returns
    // an empty list for them, so empty means left out.
    return !options.program.empty() && options.decorations.empty() == options.closeButton.empty();
}
