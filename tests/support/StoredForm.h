#pragma once

// A form read from its form file on disk, as the program reads its built-in one, with whatever
// controls the file holds. Tests and benchmarks ask it where the window and its controls stand
// rather than restating the layout, so that a control moved in the form file moves for them too.
// The pictures the file names are read from the program's resources folder; the handlers it names
// do nothing.

#include <string>
#include <string_view>
#include <vector>

#include "TForm.h"

class StoredForm : public TForm {
public:
    // Throws FormError for a form file the program would refuse too, or one that cannot be read.
    explicit StoredForm(const std::string& path);
    // The same for the form file `text`, named `fileName`, with its pictures from `readPicture`.
    StoredForm(std::string_view text, const std::string& fileName,
               const FormReading::ResourceReader& readPicture);

    // Throws std::out_of_range when the form has no control of that name.
    const TControl& control(std::string_view name) const;
    // The button captioned "Start".
    const TControl& startButton() const;

private:
    std::vector<TControl*> members_;
};
