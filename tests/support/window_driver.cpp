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
//   --wayland L,R,T,B    the program is a Wayland client of a desktop shown as the one X window
//                        on the display, weston's output, and draws its own decorations, L, R, T
//                        and B pixels wide left, right, top and bottom: its window is what differs
//                        from the bare desktop, and the pointer rests at the desktop's bottom-right
//                        corner, where weston places no window
//   --close-button X,Y   with --wayland, the centre of the decorations' close button, X and Y
//                        pixels from the window's top-right corner with its decorations
//   --dpi-changed COMMAND  a command that, given DOTS_PER_INCH LEFT TOP WIDTH HEIGHT, tells the
//                        Windows program's window it is on a screen of that many dots per inch,
//                        with the place and size, frame included, Windows suggests for it there
//   --artwork PREFIX     the program's icon artwork, PREFIX-SIZE.png for each size it has
//
// Steps, each one word and its arguments:
//
//   open                 starts the program; waits until its window, titled with the form's
//                        caption, has been drawn all over and has gone quiet, and keeps how each
//                        control looks then; with --wayland, until the desktop shows it and has
//                        gone quiet
//   place                the framed window stands where the form says and is as large, scaled;
//                        on Qt scaled, within a screen pixel and the rounding of the frame
//   size                 the window with its decorations is as large as the form says, within
//                        20 s: where it stands is a Wayland desktop's to choose
//   shows MODE NAME      the client area, as DIR/NAME.png, passes `check MODE` within 20 s; the
//                        check's report in DIR/NAME.txt. After `dpi`, where Wine keeps the frame
//                        at its first size and the client area may cut the content off, the part
//                        inside it
//   changed CONTROL      within 20 s the control looks otherwise than as the window opened
//   unchanged CONTROL    within 20 s the control looks as it did as the window opened
//   picture CONTROL NAME the control as the window shows it now, as DIR/NAME.png
//   filled CONTROL       within 10 s the control shows its stored colour in every pixel inside
//                        the two outermost rings of screen pixels, its border
//   resize WIDTH HEIGHT  asks for a client area WIDTH x HEIGHT of the form's pixels, scaled,
//                        either `content` for as far as the controls reach, the frame as large as
//                        when the window opened; waits until the window is that large. The steps
//                        after it, but further resizes and turns of the wheel, read anew where
//                        the client area stands
//   restore              gives the framed window its stored size back and waits, as `place` does,
//                        until it stands where the form says and is as large
//   client-width WIDTH   within 20 s the client area is WIDTH of the form's pixels wide, scaled,
//                        or `content`, as far as the controls reach
//   wheel N              turns the pointer's wheel N notches towards the person, away when N is
//                        negative, with the pointer resting on bare background, and waits until
//                        the window is quiet
//   wheel-shift N        the same with Shift held down, which scrolls sideways
//   arrow TOWARD         clicks the arrow of the scroll bar at the client area's right or bottom
//                        edge that points TOWARD up, down, left or right, and waits until the
//                        window is quiet
//   scrolled X Y         within 20 s Start, at rest, looks as it did as the window opened, where a
//                        window scrolled X and Y of its scroll bars' lines (8 of the form's
//                        pixels, scaled) from the content's corner shows it; from then on the
//                        window counts as scrolled there
//   dpi D                tells the window it has moved to a screen of D dots per inch, suggesting
//                        the place and size the form gives it there, and waits as `place` does;
//                        from then on the form is scaled for that screen and the window counts
//                        as showing the same place of its content
//   icons SIZES          within 20 s the window's icons, as the X server has them, are the
//                        artwork's at each size the artwork has, and there is one of each of the
//                        comma-separated SIZES, in the form's pixels scaled
//   hears COMMAND        within 20 s the shell command COMMAND, a screen reader's probe, prints
//                        for each control, in any order, a line of the screen place of its
//                        top-left corner as X Y, a tab, its accessible name or, for a button
//                        without one, its caption, a tab, its accessible description, a tab and
//                        the role of its class: graphic, push button or editable text
//   fonts COMMAND        within 20 s the shell command COMMAND prints for each button and text
//                        box, in any order, a line of the screen place of its top-left corner as
//                        X Y, a tab, the form's Font.Height scaled, a tab and its Font.Name
//   click CONTROL        clicks the middle of the control named CONTROL and waits until the
//                        window is quiet again, the pointer out of the way
//   push CONTROL         holds the pointer's button down on the middle of the control until it
//                        looks otherwise, pressed, within 30 s, then lets go and waits as long
//                        until it changes again, back up; the pointer then out of the way
//   button N CONTROL X Y presses and releases the pointer's button N on the point (X, Y) of the
//                        control named CONTROL, in the form's pixels from its top-left corner,
//                        and waits until the window is quiet; the pointer stays there
//   key CHORD            presses the keys of CHORD, such as a, Tab, ctrl+v or shift+Insert, and
//                        waits until the window is quiet
//   storm SEED COUNT     sends COUNT keys and clicks drawn from the random sequence seeded with
//                        SEED: keys of the storm's set, clicks anywhere on the content the client
//                        area shows; says how many of each it sent, and the seed
//   paste-check CONTROL NAME  within 5 s the text box CONTROL shows the end of a paste of a
//                        first line, many empty ones and a last line: the top third of its
//                        inside one colour only, the rest more; otherwise DIR/NAME.png shows it
//   prints COMMAND FILE  within 20 s the shell command COMMAND, a probe of the window, prints what
//                        FILE holds, its line ends CR LF read as LF; otherwise says what it printed
//   same NAME NAME       the two screenshots are alike in every pixel
//   run COMMAND          runs the shell command COMMAND, which must succeed, then waits until the
//                        window is quiet: what a screen reader or another client does meanwhile
//   close                asks the window to close, with --wayland by a click on its close
//                        button; the program ends with status 0
//
// After every step before `close` the program must still be running.
//
// Exit status 0 when every step passed, 1 with the failed step and the reason otherwise, 2 for a
// command line it cannot follow.

#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "DriverCommandLine.h"
#include "DriverSession.h"
#include "FormDescription.h"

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
