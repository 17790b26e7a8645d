#pragma once

// A form with a member for each control its form file holds, whatever they are, so that any form
// file the program's reader can take is read in full. The handlers the file names do nothing.

#include <string>
#include <string_view>
#include <vector>

#include "TForm.h"

class AnyForm : public TForm {
public:
    // Throws FormError for a form file the program would refuse too.
    AnyForm(std::string_view text, const std::string& fileName,
            const FormReading::ResourceReader& readPicture);

private:
    std::vector<TControl*> members_;
};
