// Reads the window driver's command line.

#include "DriverCommandLine.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <ostream>
#include <sstream>
#include <stdexcept>

#include "DriverSession.h"

namespace {

// The `count` numbers of a list such as 3,3,30,3; throws std::invalid_argument for any other.
std::vector<int> numbers(const std::string& list, std::size_t count) {
    // Splits at the commas and converts word by word, checking the count at the end: 3,3,30,3 with
    // a `count` of 4 gives four numbers.
    std::vector<int> read;
    std::istringstream words(list);
    for (std::string word; std::getline(words, word, ',');) {
        std::size_t end = 0;
        read.push_back(std::stoi(word, &end));
        // `std::stoi` stops at the first character that is no digit, so 30px would pass as 30.
        // Here `end` is 2 and the word has 4 characters, so it is refused.
        if (end != word.size()) {
            throw std::invalid_argument(list);
        }
    }
    if (read.size() != count) {
        throw std::invalid_argument("`" + list + "` is not a list of " + std::to_string(count) +
                                    " numbers");
    }
    return read;
}

// The step that `words` begin with, with its words, as far as `end`; throws
// std::invalid_argument for a name no step has and a step short of its words.
std::vector<std::string> stepAt(const std::vector<std::string>& words,
                                std::vector<std::string>::const_iterator end) {
    // `words` must not be empty, as its first word is read at once.
    const DriverSession::Step* step = DriverSession::findStep(words.front());
    if (!step) {
        throw std::invalid_argument("no step is named `" + words.front() + "`");
    }
    const std::size_t count = step->arguments.size();
    // The name counts as a word too: a step with two arguments needs three words before `end`. The
    // caller sets `end` at the `--`, so a step short of arguments cannot take the program's name
    // for one.
    if (std::size_t(end - words.begin()) < 1 + count) {
        std::string named;
        for (const std::string& argument : step->arguments) {
            named += " " + argument;
        }
        throw std::invalid_argument("`" + step->name + "` takes" + named + " after it");
    }
    // Words left over are no error here. On the command line they begin the next step, and
    // `scenarioSteps` refuses them itself.
    return {words.begin(), words.begin() + 1 + count};
}

// The steps a scenario file lists: one a line, its name and its words apart by spaces; empty
// lines and those starting with # say nothing.
std::vector<std::vector<std::string>> scenarioSteps(const std::string& file) {
    std::ifstream lines(file);
    if (!lines) {
        throw std::invalid_argument("cannot read the scenario " + file);
    }
    std::vector<std::vector<std::string>> steps;
    // Counts skipped lines as well, so that the number in a message is the line's place in the
    // file.
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        std::istringstream read(line);
        // The empty braces are the end-of-stream iterator. Words are split at white space and
        // quotes mean nothing, so an argument in a scenario cannot contain a space.
        const std::vector<std::string> words{std::istream_iterator<std::string>(read), {}};
        if (words.empty() || words.front().starts_with("#")) {
            continue;
        }
        try {
            // The error is caught just to put the file and line in front of it, as `stepAt` knows
            // neither.
            steps.push_back(stepAt(words, words.end()));
        } catch (const std::invalid_argument& error) {
            throw std::invalid_argument(file + ":" + std::to_string(number) + ": " + error.what());
        }
        // A line holds one step, so words that the step did not take have no other meaning and
        // stop the reading.
        if (steps.back().size() != words.size()) {
            throw std::invalid_argument(file + ":" + std::to_string(number) + ": `" +
                                        words.front() + "` takes fewer words");
        }
    }
    return steps;
}

}  // namespace

const char* const kDriverUsage =
    "usage: window-driver [OPTION]... FORM_FILE STEP... -- PROGRAM [ARGUMENT]...\n"
    "       window-driver --help\n";

// Writes the fixed text around a list made from `DriverSession::steps()`, the table of the steps
// themselves, so a new step appears here without a change to this function.
void printDriverManual(std::ostream& out) {
    out << kDriverUsage << R"(
Runs PROGRAM in a window on the X server DISPLAY names and takes it through the STEPs as a person
would, checking what the window shows against FORM_FILE, which the tests' own reader reads.

  --scale S            Qt's scale factor on this screen; 1 when left out
  --dpi D              the Windows program on a screen of D dots per inch
  --work DIR           where the screenshots and the check's reports go; . when left out
  --button-face RRGGBB the desktop's button face, which the form's clBtnFace shows as; Qt's
                       EFEFEF when left out
  --client-area COMMAND  a command that prints where the client area stands on the screen, as
                       X Y WIDTH HEIGHT, for a program that draws its own frame inside its X
                       window, as Wine's do; otherwise the X window is the client area
  --wayland L,R,T,B    the program is a Wayland client of a desktop shown as the one X window on
                       the display, weston's output, and draws its own decorations, L, R, T and B
                       pixels wide left, right, top and bottom: its window is what differs from
                       the bare desktop, and the pointer rests at the desktop's bottom-right
                       corner, where weston places no window
  --close-button X,Y   with --wayland, the centre of the decorations' close button, X and Y
                       pixels from the window's top-right corner with its decorations
  --dpi-changed COMMAND  a command that, given DOTS_PER_INCH LEFT TOP WIDTH HEIGHT, tells the
                       Windows program's window it is on a screen of that many dots per inch,
                       with the place and size, frame included, Windows suggests for it there
  --artwork PREFIX     the program's icon artwork, PREFIX-SIZE.png for each size it has

Steps, each one word and its arguments; after every step before `close` the program must still
be running:

  scenario FILE
      the steps FILE lists, one a line with its words, a line starting with # a comment: a check
      written once for every platform, as those in tests/scenarios/ are

)";
    for (const DriverSession::Step& step : DriverSession::steps()) {
        std::string head = "  " + step.name;
        for (const std::string& argument : step.arguments) {
            head += " " + argument;
        }
        out << head << '\n';
        // The help wrapped into lines of at most 100 characters, indented under the name.
        std::string line = "      ";
        // Reading word by word drops the help's own line breaks and repeated spaces, so its layout
        // in the source does not matter.
        std::istringstream words(step.help);
        for (std::string word; words >> word;) {
            // The 1 is the space before the word: a line of 90 characters still takes a word of 9,
            // making 100, but one of 10 goes to the next line.
            if (line.size() + 1 + word.size() > 100) {
                out << line << '\n';
                line = "      ";
            }
            // A line of 6 characters is just the indentation, so its first word gets no space
            // before it.
            line += (line.size() > 6 ? " " : "") + word;
        }
        out << line << '\n';
    }
    out << R"(
Exit status 0 when every step passed, 1 with the failed step and the reason otherwise, 2 for a
command line it cannot follow.
)";
}

// Reads from left to right with one index: options in pairs, the form file, the steps up to `--`,
// then the program with its arguments. Options are therefore recognised only before the form file.
// What cannot be followed is thrown as an exception for the caller to report.
DriverOptions readDriverCommandLine(int argc, char** argv) {
    DriverOptions options;
    int i = 1;
    // Each option has one value, hence the steps of two; `i + 1 < argc` keeps the reading of that
    // value inside `argv`.
    for (; i + 1 < argc && std::string(argv[i]).starts_with("--"); i += 2) {
        const std::string option = argv[i], value = argv[i + 1];
        if (option == "--scale") {
            // `--scale` and `--dpi` set the same field, so if both are given the later one counts.
            options.scale = FormScale::qt(std::stod(value));
        } else if (option == "--dpi") {
            options.scale = FormScale::windows(std::stoi(value));
        } else if (option == "--work") {
            options.work = value;
        } else if (option == "--button-face") {
            // QColor reads hexadecimal colours with a leading #, so EFEFEF becomes #EFEFEF; text
            // it cannot read leaves the colour invalid.
            options.buttonFace = QColor(QString::fromStdString(value).prepend('#'));
            if (!options.buttonFace.isValid()) {
                throw std::invalid_argument("--button-face takes RRGGBB, not " + value);
            }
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
            throw std::invalid_argument("no option is named " + option);
        }
    }
    if (i >= argc) {
        throw std::invalid_argument("no form file is named");
    }
    options.formFile = argv[i++];
    while (i < argc && std::string(argv[i]) != "--") {
        if (std::string(argv[i]) == "scenario") {
            if (i + 1 >= argc) {
                throw std::invalid_argument("`scenario` takes FILE after it");
            }
            // The file's steps go in at this point, so steps before and after `scenario` on the
            // command line keep their order around them.
            for (std::vector<std::string>& step : scenarioSteps(argv[i + 1])) {
                options.steps.push_back(std::move(step));
            }
            i += 2;
            continue;
        }
        // Copies the rest of the command line, because `stepAt` expects the step's name as the
        // first word. The search for `--` gives the end of the copy when there is none.
        const std::vector<std::string> words(argv + i, argv + argc);
        options.steps.push_back(stepAt(words, std::find(words.begin(), words.end(), "--")));
        // Moves past the name and its arguments: three places for a step with two arguments.
        i += int(options.steps.back().size());
    }
    // `i` now stands at `--`, or at `argc` if there was none. In that case `i + 1` would point
    // beyond the end, so `std::min` holds it at `argc` and the program stays empty, which the next
    // check reports. Later `--` words belong to the program's own arguments.
    options.program.assign(argv + std::min(i + 1, argc), argv + argc);
    if (options.program.empty()) {
        throw std::invalid_argument("no program is named after --");
    }
    // `numbers` returns four or two values or throws, so an empty list means that the option was
    // left out. One given without the other is refused.
    if (options.decorations.empty() != options.closeButton.empty()) {
        throw std::invalid_argument("--wayland and --close-button go together");
    }
    return options;
}
