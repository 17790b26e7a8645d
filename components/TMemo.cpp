#include "TMemo.h"

#include "FormReading.h"

void TMemo::SetProperty(const FormProperty& property, const FormReading& reading) {
    if (property.name == "Color") {
        Color = FormReading::color(property);
    } else if (property.name == "Lines.Strings") {
        Lines = FormReading::strings(property);
    } else {
        TWinControl::SetProperty(property, reading);
    }
}
