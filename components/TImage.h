#pragma once

// Shows its picture at the picture's own size from its top-left corner, cut off at its edges; where
// the picture does not reach, the form shows through. It repaints when the picture reports a
// change.

#include "TControl.h"
#include "TPicture.h"

class TImage : public TControl {
public:
    TPicture Picture;

    void SetProperty(const FormProperty& property, const FormReading& reading) override;
    void CreateNative(NativeContainer& parent, std::int32_t offsetX, std::int32_t offsetY) override;
};
