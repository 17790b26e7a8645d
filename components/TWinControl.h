#pragma once

// A control that takes the keyboard focus, with its place in the form's tab order.

#include "TControl.h"

class TWinControl : public TControl {
public:
    std::int32_t TabOrder = 0;

    void SetProperty(const FormProperty& property, const FormReading& reading) override;
};
