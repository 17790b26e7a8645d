#pragma once

// What a toolkit does to show a form, under what every toolkit does alike in TForm::Show: it makes
// the window from the form's properties, gives the controls the container to make their own
// windows in, chains them in the form's tab order and shows the window with the keyboard on the
// first of them. Each back end makes its own with makeNativeForm (see components/README.md).

#include <memory>

class NativeContainer;
class TForm;
class TWinControl;

class NativeForm {
public:
    virtual ~NativeForm() = default;

    virtual NativeContainer& container() = 0;
    // Tab moves the keyboard from `before` on to `after`.
    virtual void chainTab(const TWinControl& before, const TWinControl& after) = 0;
    // `first` is null when no control takes the keyboard.
    virtual void show(const TWinControl* first) = 0;
};

std::unique_ptr<NativeForm> makeNativeForm(const TForm& form);
