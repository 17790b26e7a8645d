/*
 * Loads the picture a form file names, turning a BmpError into the PropertyError that form loading
 * reports with its line; other properties go to TControl.
 */
#include "TImage.h"

#include "BmpReader.h"
#include "FormReading.h"

void TImage::SetProperty(const FormProperty& property, const FormReading& reading) {
    if (property.name != "Picture") {
        TControl::SetProperty(property, reading);
        return;
    }
    try {
        reading.pictureInto(property, Picture);
    } catch (const BmpError& error) {
        throw PropertyError("picture '" + FormReading::string(property) +
                            "' does not load: " + error.what());
    }
}
