/*
 * Takes the caption and the click handler from the form file and leaves other properties to
 * TWinControl; a click without a handler does nothing.
 */
#include "TButton.h"

#include "FormReading.h"

void TButton::Click() {
    if (OnClick) {
        OnClick(this);
    }
}

void TButton::SetProperty(const FormProperty& property, const FormReading& reading) {
    if (property.name == "Caption") {
        Caption = FormReading::string(property);
    } else if (property.name == "OnClick") {
        OnClick = reading.handler(property);
    } else {
        TWinControl::SetProperty(property, reading);
    }
}
