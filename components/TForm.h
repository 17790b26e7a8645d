#pragma once

// A window built from its form file: the form's own properties, then its controls, each created by
// class name, given its properties and handed to the form member of the same name. The form scrolls
// its content when the window is smaller than the content.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "FormError.h"
#include "FormReading.h"
#include "SystemColor.h"
#include "TComponent.h"
#include "TControl.h"
#include "TWinControl.h"

class NativeForm;

struct TFont {
    std::string Name;
    std::int32_t Height = 0;  // negative: the character height in pixels
    TColor Color = clWindowText;
};

// A form's member that the form file fills by name.
class FormField {
public:
    template <class Control>
    FormField(std::string name, Control*& member)
        : name_(std::move(name)), bind_([&member](TControl& control) {
              member = dynamic_cast<Control*>(&control);
              return member != nullptr;
          }) {}

    const std::string& name() const { return name_; }
    // False when the control is not of the member's class.
    bool bind(TControl& control) const { return bind_(control); }

private:
    std::string name_;
    std::function<bool(TControl&)> bind_;
};

struct TSize {
    std::int32_t Width = 0;
    std::int32_t Height = 0;
};

class TForm : public TComponent {
public:
    TForm();
    ~TForm() override;

    // The window's place on the screen and its outer size, frame included where there is one.
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::string Caption;
    TColor Color = clBtnFace;
    TFont Font;
    std::int32_t PixelsPerInch = 96;
    // How far the content is scrolled to the left when the window opens; the controls' stored
    // places are relative to the content scrolled this far.
    std::int32_t HorzScrollPosition = 0;

    const std::vector<std::unique_ptr<TControl>>& Controls() const { return controls_; }
    // The controls that take the focus, in the order Tab walks through them.
    std::vector<const TWinControl*> TabOrder() const;
    // How far the controls reach in the content, which is what the window scrolls over.
    TSize ContentExtent() const;

    void SetProperty(const FormProperty& property, const FormReading& reading) override;

    // Makes and shows the window.
    void Show();

protected:
    // Builds the form from `formText`; throws FormError naming the file, line, object and property
    // of the first thing that is wrong, before any window exists.
    void LoadForm(std::string_view formText, const std::string& fileName,
                  const std::string& className, const std::vector<FormField>& fields,
                  const FormReading::Handlers& handlers, FormReading::ResourceReader readResource);
    // The same, with the form file and its pictures taken from the program's built-in resources.
    void LoadFromResource(const std::string& fileName, const std::string& className,
                          const std::vector<FormField>& fields,
                          const FormReading::Handlers& handlers);

private:
    std::vector<std::unique_ptr<TControl>> controls_;
    // Declared after the controls so that it is destroyed before them: the toolkit's windows
    // refer to their controls, an image's view to the picture it paints, until they are gone.
    std::unique_ptr<NativeForm> native_;
};
