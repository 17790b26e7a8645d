// The window driver's steps, each written once: its name, the words it takes, what it does and
// what the manual says of it. The command line, the run and `window-driver --help` all read them
// from here.

#include <stdexcept>

#include "DriverSession.h"
#include "KeyNames.h"
#include "ShellCommand.h"

namespace {

// A length in the form's pixels, or `content`, as far as the controls reach.
int formLength(const std::string& word, int content) {
    // The word must match `content` exactly; anything else goes to std::stoi, which throws
    // std::invalid_argument when no number leads the word and std::out_of_range when the number
    // does not fit an int. It stops at the first character that is no digit, so `120px` counts as
    // 120, and a minus sign passes through. Either way the result is in the form's pixels, not yet
    // scaled to the screen.
    return word == "content" ? content : std::stoi(word);
}

}  // namespace

// The table keeps each step on as few lines as its help takes.
// clang-format off
const std::vector<DriverSession::Step>& DriverSession::steps() {
    using Words = const std::vector<std::string>&;
    // Built once, at the first call, and shared by all sessions: the actions capture nothing and
    // get their session as an argument. Being written inside a member function, they may use the
    // session's non-public members. An action indexes its words directly, so it must be given as
    // many as its second field names: `button` names four and reads a[0] to a[3]. Numbers are
    // converted only when the step runs, so a malformed one throws then. What a step demands of
    // the platform is mostly checked in its method, as checkSize and moveToScreen do; `open`
    // chooses here.
    static const std::vector<Step> table = {
        {"open", {}, [](DriverSession& s, Words) { s.wayland() ? s.openOnDesktop() : s.open(); },
         "starts the program; waits until its window, titled with the form's caption, has been "
         "drawn all over and has gone quiet, and keeps how each control looks then; with "
         "--wayland, until the desktop shows it and has gone quiet"},
        {"place", {}, [](DriverSession& s, Words) { s.checkPlace(); },
         "the framed window stands where the form says and is as large, scaled; on Qt scaled, "
         "within a screen pixel and the rounding of the frame"},
        {"size", {}, [](DriverSession& s, Words) { s.checkSize(); },
         "the window with its decorations is as large as the form says, within 20 s: where it "
         "stands is a Wayland desktop's to choose"},
        {"shows", {"MODE", "NAME"}, [](DriverSession& s, Words a) { s.shows(a[0], a[1]); },
         "the client area, as DIR/NAME.png, shows within 20 s what the screenshot check's MODE "
         "wants (ScreenshotCheck.h): before, as the window opens; after, once Start has been "
         "pressed; painted, no plot blank any more; the check's report in DIR/NAME.txt. After "
         "`dpi`, where Wine keeps the frame at its first size and the client area may cut the "
         "content off, the part inside it"},
        {"cut-refused", {"NAME", "CONTROL"},
         [](DriverSession& s, Words a) { s.cutRefused(a[0], a[1]); },
         "the screenshot NAME cut off in the middle of CONTROL, and a single pixel of it, fail "
         "the check `after`, even where all they show is right"},
        {"changed", {"CONTROL"}, [](DriverSession& s, Words a) { s.looksAsOpened(a[0], false); },
         "within 20 s the control looks otherwise than as the window opened"},
        {"unchanged", {"CONTROL"}, [](DriverSession& s, Words a) { s.looksAsOpened(a[0], true); },
         "within 20 s the control looks as it did as the window opened"},
        {"picture", {"CONTROL", "NAME"},
         [](DriverSession& s, Words a) { s.save(a[1], s.onWindow(s.shown().control(a[0]))); },
         "the control as the window shows it now, as DIR/NAME.png"},
        {"blocks", {"CONTROL", "NAME"}, [](DriverSession& s, Words a) { s.blocks(a[0], a[1]); },
         "the image control as the window shows it now, as DIR/NAME.png, shows each pixel of its "
         "stored picture as a block of whole screen pixels in its colour, one row or column of "
         "them as many as the scale rounded down or up, none missing: the screenshot check's "
         "mode Blocks (ScreenshotCheck.h); its report in DIR/NAME.txt"},
        {"filled", {"CONTROL"}, [](DriverSession& s, Words a) { s.filled(a[0]); },
         "within 10 s the control shows its stored colour in every pixel inside the two "
         "outermost rings of screen pixels, its border"},
        {"resize", {"WIDTH", "HEIGHT"},
         [](DriverSession& s, Words a) {
             // Each word is read on its own, so `resize content 200` takes the width from the
             // controls' reach and the height as 200. The content's size is asked of the form when
             // the step runs, not when the table is built, since the table belongs to no one
             // session.
             s.resize(formLength(a[0], s.form_.contentWidth()),
                      formLength(a[1], s.form_.contentHeight()));
         },
         "asks for a client area WIDTH x HEIGHT of the form's pixels, scaled, either `content` "
         "for as far as the controls reach, the frame as large as when the window opened; waits "
         "until the window is that large. The steps after it, but further resizes and turns of "
         "the wheel, read anew where the client area stands"},
        {"restore", {}, [](DriverSession& s, Words) { s.restore(); },
         "gives the framed window its stored size back and waits, as `place` does, until it "
         "stands where the form says and is as large"},
        {"client-width", {"WIDTH"},
         [](DriverSession& s, Words a) { s.clientWidth(formLength(a[0], s.form_.contentWidth())); },
         "within 20 s the client area is WIDTH of the form's pixels wide, scaled, or `content`, "
         "as far as the controls reach"},
        {"wheel", {"N"}, [](DriverSession& s, Words a) { s.wheel(std::stoi(a[0]), false); },
         "turns the pointer's wheel N notches towards the person, away when N is negative, with "
         "the pointer resting on bare background, and waits until the window is quiet"},
        {"wheel-shift", {"N"}, [](DriverSession& s, Words a) { s.wheel(std::stoi(a[0]), true); },
         "the same with Shift held down, which scrolls sideways"},
        {"arrow", {"TOWARD"}, [](DriverSession& s, Words a) { s.arrow(a[0]); },
         "clicks the arrow of the scroll bar at the client area's right or bottom edge that "
         "points TOWARD up, down, left or right, and waits until the window is quiet"},
        {"scrolled", {"X", "Y"},
         [](DriverSession& s, Words a) { s.scrolled(std::stoi(a[0]), std::stoi(a[1])); },
         "within 20 s Start, at rest, looks as it did as the window opened, where a window "
         "scrolled X and Y of its scroll bars' lines (8 of the form's pixels, scaled) from the "
         "content's corner shows it; from then on the window counts as scrolled there"},
        {"dpi", {"D"}, [](DriverSession& s, Words a) { s.moveToScreen(std::stoi(a[0])); },
         "tells the window it has moved to a screen of D dots per inch, suggesting the place and "
         "size the form gives it there, and waits as `place` does; from then on the form is "
         "scaled for that screen and the window counts as showing the same place of its content"},
        {"icons", {"SIZES"}, [](DriverSession& s, Words a) { s.icons(a[0]); },
         "within 20 s the window's icons, as the X server has them, are the artwork's at each "
         "size the artwork has, and there is one of each of the comma-separated SIZES, in the "
         "form's pixels scaled"},
        {"hears", {"COMMAND"}, [](DriverSession& s, Words a) { s.hears(a[0]); },
         "within 20 s the shell command COMMAND, a screen reader's probe, prints for each "
         "control, in any order, a line of the screen place of its top-left corner as X Y, a "
         "tab, its accessible name or, for a button without one, its caption, a tab, its "
         "accessible description, a tab and the role of its class: graphic, push button or "
         "editable text"},
        {"fonts", {"COMMAND"}, [](DriverSession& s, Words a) { s.fonts(a[0]); },
         "within 20 s the shell command COMMAND prints for each button and text box, in any "
         "order, a line of the screen place of its top-left corner as X Y, a tab, the form's "
         "Font.Height scaled, a tab and its Font.Name"},
        {"click", {"CONTROL"}, [](DriverSession& s, Words a) { s.click(a[0]); },
         "clicks the middle of the control named CONTROL and waits until the window is quiet "
         "again, the pointer out of the way"},
        {"push", {"CONTROL"}, [](DriverSession& s, Words a) { s.push(a[0]); },
         "holds the pointer's button down on the middle of the control until it looks "
         "otherwise, pressed, within 30 s, then lets go and waits as long until it changes "
         "again, back up; the pointer then out of the way"},
        {"button", {"N", "CONTROL", "X", "Y"},
         [](DriverSession& s, Words a) {
             // The words come in the order button, control, X, Y, so `button 3 Image1 10 20`
             // presses button 3 at the point (10, 20) of Image1. All three numbers are converted
             // before the method is entered; a word that is no number therefore throws before the
             // pointer has been moved or pressed.
             s.button(std::stoi(a[0]), a[1], std::stoi(a[2]), std::stoi(a[3]));
         },
         "presses and releases the pointer's button N on the point (X, Y) of the control named "
         "CONTROL, in the form's pixels from its top-left corner, and waits until the window is "
         "quiet; the pointer stays there"},
        {"key", {"CHORD"},
         [](DriverSession& s, Words a) {
             // chord turns the whole word into key symbols before press is called, so an unknown
             // name throws with no key sent, not with half a chord held down. For `ctrl+v` it
             // gives 0xffe3 and then 0x76, in the order written. The plus sign separates names and
             // so cannot itself be named as a key.
             s.driver_.press(chord(a[0]));
             // Unlike the storm, which leaves the program only a few milliseconds after each key,
             // a single key is followed by a full wait, so that the next step looks at a window
             // that has finished answering it.
             s.driver_.waitSettled();
         },
         "presses the keys of CHORD, such as a, Tab, ctrl+v or shift+Insert, and waits until "
         "the window is quiet"},
        {"storm", {"SEED", "COUNT"},
         [](DriverSession& s, Words a) { s.storm(std::stoul(a[0]), std::stoi(a[1])); },
         "sends COUNT keys and clicks drawn from the random sequence seeded with SEED: keys of "
         "the storm's set, clicks anywhere on the content the client area shows; says how many "
         "of each it sent, and the seed"},
        {"paste-check", {"CONTROL", "NAME"},
         [](DriverSession& s, Words a) { s.pasteCheck(a[0], a[1]); },
         "within 5 s the text box CONTROL shows the end of a paste of a first line, many empty "
         "ones and a last line: the top third of its inside one colour only, the rest more; "
         "otherwise DIR/NAME.png shows it"},
        {"prints", {"COMMAND", "FILE"}, [](DriverSession& s, Words a) { s.prints(a[0], a[1]); },
         "within 20 s the shell command COMMAND, a probe of the window, prints what FILE holds, "
         "its line ends CR LF read as LF; otherwise says what it printed"},
        {"same", {"NAME", "NAME"}, [](DriverSession& s, Words a) { s.same(a[0], a[1]); },
         "the two screenshots are alike in every pixel"},
        {"run", {"COMMAND"},
         [](DriverSession& s, Words a) {
             // The command runs once and its status decides at once. The steps that compare a
             // probe's output, such as `prints` and `hears`, instead run their command again until
             // it matches or their time is up, so a command that needs the window to reach some
             // state first belongs there.
             if (shellStatus(a[0]) != 0) {
                 // Thrown before the wait below, so a failed command ends the step without waiting
                 // for the window.
                 throw std::runtime_error("the command failed");
             }
             // The command may have ended while the window is still redrawing because of it;
             // without this wait the next step could capture a half-drawn state.
             s.driver_.waitSettled();
         },
         "runs the shell command COMMAND, which must succeed, then waits until the window is "
         "quiet: what a screen reader or another client does meanwhile"},
        {"close", {}, [](DriverSession& s, Words) { s.close(); },
         "asks the window to close, with --wayland by a click on its close button; the program "
         "ends with status 0"},
    };
    // The table is static and const, so the reference, and pointers to its elements, stay good
    // until the program ends.
    return table;
}
// clang-format on

const DriverSession::Step* DriverSession::findStep(const std::string& name) {
    // Names are compared whole and by case, so `wheel` does not find `wheel-shift`. The first
    // match wins: each name must stand in the table once, or the later entry could not be reached.
    for (const Step& step : steps()) {
        if (step.name == name) {
            // This points into the static table because the loop variable is a reference; with a
            // copy, the pointer would dangle on return. The table keeps ownership, so the caller
            // must not delete it.
            return &step;
        }
    }
    // An unknown name is answered with null, not an exception, so the caller has to test the
    // result before using it.
    return nullptr;
}
