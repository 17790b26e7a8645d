#pragma once

// A push button with a caption; a click calls OnClick with the button as Sender.

#include <string>

#include "TWinControl.h"

class TButton : public TWinControl {
public:
    std::string Caption;
    TNotifyEvent OnClick;

    // What the toolkit's button calls when it is clicked.
    void Click();

    void SetProperty(const FormProperty& property, const FormReading& reading) override;
    void CreateNative(NativeContainer& parent, std::int32_t offsetX, std::int32_t offsetY) override;
};
