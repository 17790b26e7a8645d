/*
 * Adds the tab position, checked against kTabOrderRange, to the properties TControl takes.
 */
#include "TWinControl.h"

#include "FormReading.h"

void TWinControl::SetProperty(const FormProperty& property, const FormReading& reading) {
    if (property.name == "TabOrder") {
        TabOrder = FormReading::integer(property, kTabOrderRange);
    } else {
        TControl::SetProperty(property, reading);
    }
}
