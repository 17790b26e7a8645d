#include "TControl.h"

#include "FormReading.h"

void TControl::SetProperty(const FormProperty& property, const FormReading& reading) {
    std::int32_t* const geometry = property.name == "Left"     ? &Left
                                   : property.name == "Top"    ? &Top
                                   : property.name == "Width"  ? &Width
                                   : property.name == "Height" ? &Height
                                                               : nullptr;
    if (geometry) {
        *geometry = FormReading::integer(property);
    } else if (property.name == "AccessibleName") {
        AccessibleName = FormReading::string(property);
    } else if (property.name == "AccessibleDescription") {
        AccessibleDescription = FormReading::string(property);
    } else {
        TComponent::SetProperty(property, reading);
    }
}
