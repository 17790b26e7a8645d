#pragma once

// The base of everything a form file can create: a named object that takes its stored properties
// one at a time as the form is read.

#include <functional>
#include <string>

#include "FormFile.h"

class FormReading;

class TObject {
public:
    virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;

class TComponent : public TObject {
public:
    std::string Name;

    // Takes one property from the form file; throws PropertyError for one it does not know or
    // whose value it cannot take.
    virtual void SetProperty(const FormProperty& property, const FormReading& reading);
};
