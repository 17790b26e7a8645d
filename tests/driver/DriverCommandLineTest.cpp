// The window driver's command line: every step it lists is one it takes, with the words its manual
// names, and a step it does not know, or one short of its words, stops it before the program
// starts, named.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "DriverCommandLine.h"
#include "DriverSession.h"

namespace {

DriverOptions read(std::vector<std::string> words) {
    words.insert(words.begin(), "window-driver");
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    return readDriverCommandLine(int(argv.size()), argv.data());
}

std::string refusal(const std::vector<std::string>& words) {
    try {
        read(words);
    } catch (const std::invalid_argument& error) {
        return error.what();
    }
    return "(taken)";
}

using Steps = std::vector<std::vector<std::string>>;

TEST(DriverCommandLine, ReadsEachStepWithItsWords) {
    const DriverOptions options =
        read({"--scale", "2",       "Unit1.dfm", "open", "shows",   "before", "opened",
              "click",   "Button1", "button",    "2",    "Memo1",   "4",      "4",
              "key",     "ctrl+v",  "close",     "--",   "program", "-x"});
    EXPECT_EQ(options.formFile, "Unit1.dfm");
    EXPECT_EQ(options.scale.factor(), 2);
    EXPECT_EQ(options.steps, (Steps{{"open"},
                                    {"shows", "before", "opened"},
                                    {"click", "Button1"},
                                    {"button", "2", "Memo1", "4", "4"},
                                    {"key", "ctrl+v"},
                                    {"close"}}));
    EXPECT_EQ(options.program, (std::vector<std::string>{"program", "-x"}));
}

TEST(DriverCommandLine, RefusesWhatItCannotFollowNamingIt) {
    // A misspelt step, which once could be listed without anything taking it.
    EXPECT_EQ(refusal({"Unit1.dfm", "open", "flick", "Button1", "--", "program"}),
              "no step is named `flick`");
    // A step short of its words, which must not take the program's for them.
    EXPECT_EQ(refusal({"Unit1.dfm", "open", "shows", "before", "--", "program"}),
              "`shows` takes MODE NAME after it");
    EXPECT_EQ(refusal({"Unit1.dfm", "open", "click"}), "`click` takes CONTROL after it");
    EXPECT_EQ(refusal({"--colour", "red", "Unit1.dfm", "open", "--", "program"}),
              "no option is named --colour");
    EXPECT_EQ(refusal({"Unit1.dfm", "open", "close"}), "no program is named after --");
    EXPECT_EQ(refusal({"--wayland", "3,3,30,3", "Unit1.dfm", "open", "--", "program"}),
              "--wayland and --close-button go together");
    EXPECT_EQ(refusal({"--wayland", "3,3,30", "--close-button", "-17,15", "Unit1.dfm", "open", "--",
                       "program"}),
              "`3,3,30` is not a list of 4 numbers");
}

// A scenario's steps are read as if they stood on the command line, in their place; a line it
// cannot follow is named by the file and its number.
TEST(DriverCommandLine, ReadsAScenarioInItsPlace) {
    const std::string file = testing::TempDir() + "/press.steps";
    std::ofstream(file) << "# a comment\n\nshows before opened\n  click   Button1\n";
    EXPECT_EQ(read({"Unit1.dfm", "open", "scenario", file, "close", "--", "program"}).steps,
              (Steps{{"open"}, {"shows", "before", "opened"}, {"click", "Button1"}, {"close"}}));

    std::ofstream(file) << "open\nclick\n";
    EXPECT_EQ(refusal({"Unit1.dfm", "scenario", file, "--", "program"}),
              file + ":2: `click` takes CONTROL after it");
    std::ofstream(file) << "open now\n";
    EXPECT_EQ(refusal({"Unit1.dfm", "scenario", file, "--", "program"}),
              file + ":1: `open` takes fewer words");
    EXPECT_EQ(refusal({"Unit1.dfm", "scenario", file + ".missing", "--", "program"}),
              "cannot read the scenario " + file + ".missing");
}

// Every scenario the platforms run is one the driver can follow.
TEST(DriverCommandLine, ReadsEveryStoredScenario) {
    int scenarios = 0;
    for (const auto& entry : std::filesystem::directory_iterator(SCENARIOS_DIR)) {
        if (entry.path().extension() == ".steps") {
            ++scenarios;
            EXPECT_NO_THROW(read({"Unit1.dfm", "scenario", entry.path(), "--", "program"}))
                << entry.path();
        }
    }
    EXPECT_GT(scenarios, 0);
}

// Each step the table lists does something, and the manual tells of it.
TEST(DriverCommandLine, EveryStepHasAnActionAndItsManualEntry) {
    std::ostringstream manual;
    printDriverManual(manual);
    for (const DriverSession::Step& step : DriverSession::steps()) {
        EXPECT_TRUE(step.take) << step.name;
        EXPECT_FALSE(step.help.empty()) << step.name;
        std::string head = "\n  " + step.name;
        for (const std::string& argument : step.arguments) {
            head += " " + argument;
        }
        EXPECT_NE(manual.str().find(head + "\n"), std::string::npos) << step.name;
    }
}

}  // namespace
