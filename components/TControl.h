#pragma once

// A control placed on a form: its place and size in the form's content, in pixels, and what a
// screen reader says of it. Controls keep their stored values; the window the toolkit shows for a
// control is made from them when the form is shown.

#include <cstdint>
#include <string>

#include "TComponent.h"

// The toolkit's container that a form's controls are shown in; each back end defines it (see
// components/README.md).
class NativeContainer;

class TControl : public TComponent {
public:
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    // Empty: the toolkit's own, such as a button's caption.
    std::string AccessibleName;
    std::string AccessibleDescription;

    void SetProperty(const FormProperty& property, const FormReading& reading) override;

    // Makes the toolkit's window for the control in `parent`, at Left + offsetX, Top + offsetY.
    virtual void CreateNative(NativeContainer& parent, std::int32_t offsetX,
                              std::int32_t offsetY) = 0;
};
