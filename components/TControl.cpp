/*
 * Stores a control's place, size and accessible texts as the form is read, and passes other names
 * on to TComponent, which refuses them.
 */
#include "TControl.h"

#include "FormReading.h"

void TControl::SetProperty(const FormProperty& property, const FormReading& reading) {
    const IntegerMember integers[] = {
        {"Left", Left, kPlaceRange},
        {"Top", Top, kPlaceRange},
        {"Width", Width, kSizeRange},
        {"Height", Height, kSizeRange},
    };
    // True means the property is dealt with; otherwise the text properties are tried.
    if (FormReading::integerInto(property, integers)) {
        return;
    }
    if (property.name == "AccessibleName") {
        AccessibleName = FormReading::string(property);
    } else if (property.name == "AccessibleDescription") {
        AccessibleDescription = FormReading::string(property);
    } else {
        TComponent::SetProperty(property, reading);
    }
}
