/*
 * Ends the chain of SetProperty calls by refusing what reaches it.
 */
#include "TComponent.h"

#include "FormError.h"

void TComponent::SetProperty(const FormProperty&, const FormReading&) {
    throw PropertyError("unknown property");
}
