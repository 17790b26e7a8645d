#pragma once

// The program's form as its reference windows read it: the form file and the pictures built into
// the program, read with the program's own parser and BMP reader, each picture decoded once and
// every further control that shows it given a copy of its own, as the program does. The reference
// windows then build the same toolkit controls straight from this, without the program's
// component layer, so that what the program costs beyond them is that layer's.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "TBitmap.h"
#include "TColor.h"

struct StoredControl {
    std::string name, className;
    std::string caption;
    // In the content's pixels: the stored place plus the stored scroll position.
    std::int32_t left = 0, top = 0, width = 0, height = 0;
    TColor color = clInvalid;
    std::unique_ptr<TBitmap> picture;
};

struct StoredForm {
    std::string caption;
    std::int32_t left = 0, top = 0, width = 0, height = 0;
    std::int32_t scrollX = 0;
    std::int32_t pixelsPerInch = 96;
    TColor color = clInvalid, fontColor = clInvalid;
    std::string fontName;
    std::int32_t fontHeight = 0;
    // How far the controls reach in the content.
    std::int32_t contentWidth = 0, contentHeight = 0;
    // In their tab order, the controls that take none after them.
    std::vector<StoredControl> controls;
};

// Throws the parser's or the reader's error when the built-in form or a picture cannot be read.
StoredForm readStoredForm();
