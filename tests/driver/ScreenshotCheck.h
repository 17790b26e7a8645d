#pragma once

// Compares a screenshot of the program's window, its client area from the top-left corner, with
// what the window must show, worked out from the form file, read by the tests' own reader, and the
// stored pictures: the source picture as it is, each plot as the source picture's channel counts,
// counted here, must draw it, and each text box in its colour. Where each control stands is
// ShownForm's to say; a scaled window shows each picture pixel as the block of screen pixels
// nearest-neighbour scaling gives it, with no blending. The window driver runs it on each
// screenshot it takes; screenshot_check.cpp gives it a command line for the web page's tests.
//
// The mode Blocks checks a screenshot of one image control alone, at a scale that need not divide
// a screen pixel evenly: every pixel of its stored picture a block of whole screen pixels in its
// very colour, the blocks of one row or column of the picture each as wide, or as tall, as the
// scale rounded down or up, and no row or column of the picture missing. The blocks are found in
// the screenshot alone, as the runs of equal screen columns and rows, and the picture read by Qt;
// where the picture holds equal neighbouring rows or columns, their blocks run together and are
// checked together.

#include <QColor>
#include <QImage>
#include <ostream>
#include <string>

#include "FormDescription.h"
#include "ShownForm.h"

// The desktop's button face on Qt, and Chromium's ButtonFace: what the form's clBtnFace shows as
// where no other is named.
inline const QColor kQtButtonFace{0xEF, 0xEF, 0xEF};

struct ScreenshotCheck {
    enum class Mode {
        Before,   // the window as it opens: the source shown, plots blank, text boxes their colour
        After,    // the window once Start has been pressed
        Painted,  // quiet; passes once no plot is blank any more
        Blocks,   // a screenshot of the image control `control` alone, its picture in blocks
    };
    Mode mode = Mode::Before;
    // How far the window shows its content scrolled to the left, as its scroll bar counts.
    int scrolledX = 0;
    FormScale scale = FormScale::qt(1);
    // The colour the form's clBtnFace shows as on this desktop.
    QColor buttonFace = kQtButtonFace;
    // Whether the client area may cut the content off at the screenshot's edges, as a browser's
    // viewport does and a Windows window moved to another screen: then only the part of a control
    // inside is compared. Otherwise every control must lie wholly inside the screenshot.
    bool cutAtEdges = false;
    // The image control a Blocks check is of. It shows its picture from its top-left corner, cut
    // off at its size, and the form's background beside it where the picture is narrower.
    std::string control;
};

// The mode named before, after or painted; throws std::invalid_argument for any other word.
ScreenshotCheck::Mode screenshotCheckMode(const std::string& word);

// Whether `shot` shows what `check` wants of the form; says in `report` what differs, but in the
// quiet mode Painted. Throws std::runtime_error when the form or a stored picture cannot be used.
bool screenshotShows(const QImage& shot, const FormDescription& form, const ScreenshotCheck& check,
                     std::ostream& report);

// Whether the two screenshots are alike in every pixel; says in `report` where they differ.
bool screenshotsAlike(const QImage& earlier, const QImage& later, std::ostream& report);
