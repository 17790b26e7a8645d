#include "TComponent.h"

#include "FormReading.h"

void TComponent::SetProperty(const FormProperty&, const FormReading&) {
    throw PropertyError("unknown property");
}
