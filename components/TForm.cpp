/*
 * Builds a form from its stored text and shows it. LoadFromResource fetches the text and passes it
 * to LoadForm, which parses it, applies the form's own properties, then makes each control, binds
 * it to the member of its name and applies its properties. The controls end up in controls_ in the
 * file's order, which is the order their windows are made in and settles ties in the tab order.
 * Show and ContentExtent work from the stored values, so loading has to come first.
 */
#include "TForm.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "NativeForm.h"
#include "Resources.h"
#include "TButton.h"
#include "TImage.h"
#include "TMemo.h"

namespace {

// Null for a class that is not a control known here; LoadForm reports it with the object's line.
std::unique_ptr<TControl> createControl(const std::string& className) {
    if (className == "TImage") {
        return std::make_unique<TImage>();
    }
    if (className == "TButton") {
        return std::make_unique<TButton>();
    }
    if (className == "TMemo") {
        return std::make_unique<TMemo>();
    }
    return nullptr;
}

class FormFileContext {
public:
    explicit FormFileContext(const std::string& fileName) : fileName_(fileName) {}

    [[noreturn]] void fail(int line, const std::string& where, const std::string& what) const {
        throw FormError(fileName_ + ":" + std::to_string(line) + ": " + where + ": " + what);
    }

    // Applies the properties in the file's order and stops at the first bad one. Its PropertyError
    // becomes a FormError with the place in front, such as "main:4: Button1.Left: expects a
    // number, not a string".
    void applyProperties(TComponent& component, const FormObject& object,
                         const FormReading& reading) const {
        for (const FormProperty& property : object.properties) {
            try {
                component.SetProperty(property, reading);
            } catch (const PropertyError& error) {
                fail(property.line, object.name + "." + property.name, error.what());
            }
        }
    }

private:
    const std::string& fileName_;
};

}  // namespace

TForm::TForm() = default;
TForm::~TForm() = default;

// The order matters: the container comes from the native form, the controls make their windows in
// it, and only then are they chained and the whole shown.
void TForm::Show() {
    native_ = makeNativeForm(*this);
    // At the stored scroll position the controls stand at their stored places, so in the content
    // each one is that far further right.
    for (const auto& control : controls_) {
        control->CreateNative(native_->container(), HorzScrollPosition, 0);
    }
    const std::vector<const TWinControl*> order = TabOrder();
    // Chains neighbours: a, b and c give a to b and b to c. With one control or none the loop does
    // nothing.
    for (std::size_t i = 1; i < order.size(); ++i) {
        native_->chainTab(*order[i - 1], *order[i]);
    }
    native_->show(order.empty() ? nullptr : order.front());
}

// Matches the file's objects and the form's members one to one: an object without a member is an
// error, and so is a member without an object. Controls are finished one by one in the file's
// order, so an error can leave the form partly filled.
void TForm::LoadForm(std::string_view formText, const std::string& fileName,
                     const std::string& className, const std::vector<FormField>& fields,
                     const FormReading::Handlers& handlers,
                     FormReading::ResourceReader readResource) {
    const FormFileContext file(fileName);
    const FormObject root = parseFormFile(formText, fileName);
    if (root.className != className) {
        file.fail(root.line, root.name,
                  "is a " + root.className + " in the form file, not a " + className);
    }
    Name = root.name;
    // One reading for the form and all its controls, because it counts the pictures over the whole
    // tree.
    const FormReading reading(root, handlers, std::move(readResource));
    file.applyProperties(*this, root, reading);

    // Each member found by its name at once, however many the form has.
    std::unordered_map<std::string_view, const FormField*> members(fields.size());
    for (const FormField& field : fields) {
        members.emplace(field.name(), &field);
    }
    // Views of the names in `root`, which stays unchanged while they are in use. The set serves
    // twice: to catch a second object of the same name, and at the end to find members left
    // without one.
    std::unordered_set<std::string_view> bound(root.children.size());
    for (const FormObject& object : root.children) {
        std::unique_ptr<TControl> control = createControl(object.className);
        if (!control) {
            file.fail(object.line, object.name, "unknown class " + object.className);
        }
        // The parser lets any object hold others; that controls hold none is enforced here, with
        // the line of the first one inside.
        if (!object.children.empty()) {
            file.fail(object.children.front().line, object.children.front().name,
                      "a " + object.className + " holds no other controls");
        }
        const auto member = members.find(object.name);
        if (member == members.end()) {
            file.fail(object.line, object.name, "the form has no member of that name");
        }
        const FormField* field = member->second;
        // Comes before bind, so that a second object of the same name cannot take over a member
        // that already has its control.
        if (!bound.insert(object.name).second) {
            file.fail(object.line, object.name, "is in the form file twice");
        }
        // The control is on the heap, and moving its pointer into controls_ below does not move
        // the control itself, so an address taken here stays good.
        if (!field->bind(*control)) {
            file.fail(object.line, object.name,
                      "is a " + object.className + " in the form file, but not in the form");
        }
        control->Name = object.name;
        file.applyProperties(*control, object, reading);
        controls_.push_back(std::move(control));
    }
    // The opposite check to the one in the loop. Nothing in the file stands for such a member, so
    // the error gives the root's line.
    for (const FormField& field : fields) {
        if (!bound.contains(field.name())) {
            file.fail(root.line, root.name, "member " + field.name() + " is not in the form file");
        }
    }
}

void TForm::LoadFromResource(const std::string& fileName, const std::string& className,
                             const std::vector<FormField>& fields,
                             const FormReading::Handlers& handlers) {
    std::span<const std::uint8_t> text;
    try {
        text = readBuiltInResource(fileName);
    } catch (const ResourceError& error) {
        // Nothing has been parsed yet, so there is no line to give, only the file.
        throw FormError(fileName + ": " + error.what());
    }
    // Once the form is read, its text and pictures are held as the form's own, and the files
    // they came from are let go.
    std::vector<std::span<const std::uint8_t>> read{text};
    // The text is viewed where it lies, not copied. The lambda may hold `read` by reference
    // because LoadForm's reading, which keeps the lambda, is gone before `read` is.
    LoadForm(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()), fileName,
             className, fields, handlers, [&read](const std::string& name) {
                 read.push_back(readBuiltInResource(name));
                 // Returned by value, so a later push_back that moves the vector's storage does
                 // not disturb a span already handed out.
                 return read.back();
             });
    // Not before LoadForm has returned: until then pictures may still be decoded from these bytes.
    for (const auto bytes : read) {
        releaseBuiltInResource(bytes);
    }
}

void TForm::SetProperty(const FormProperty& property, const FormReading& reading) {
    const std::string& name = property.name;
    // Built anew on each call, since its entries refer to this form's own members.
    const IntegerMember integers[] = {
        {"Left", Left, kPlaceRange},
        {"Top", Top, kPlaceRange},
        {"Width", Width, kSizeRange},
        {"Height", Height, kSizeRange},
        {"Font.Height", Font.Height, kFontHeightRange},
        {"PixelsPerInch", PixelsPerInch, kPixelsPerInchRange},
        {"HorzScrollBar.Position", HorzScrollPosition, kSizeRange},
    };
    if (FormReading::integerInto(property, integers)) {
        return;
    }
    if (name == "Caption") {
        Caption = FormReading::string(property);
    } else if (name == "Color") {
        Color = FormReading::color(property);
    } else if (name == "Font.Name") {
        Font.Name = FormReading::string(property);
    } else if (name == "Font.Color") {
        Font.Color = FormReading::color(property);
    } else if (name == "Font.Charset") {
        // Charset and style are checked but not stored: one value of each is accepted, and any
        // other is refused rather than silently dropped.
        FormReading::require(property, "DEFAULT_CHARSET");
    } else if (name == "Font.Style") {
        if (!FormReading::set(property).empty()) {
            throw PropertyError("only the plain style [] is supported");
        }
    } else {
        TComponent::SetProperty(property, reading);
    }
}

std::vector<const TWinControl*> TForm::TabOrder() const {
    std::vector<const TWinControl*> order;
    for (const auto& control : controls_) {
        // The cast picks out the controls that can take the keyboard; the others have no place in
        // the order.
        if (const auto* focusable = dynamic_cast<const TWinControl*>(control.get())) {
            order.push_back(focusable);
        }
    }
    // Stable, so that controls with equal TabOrder keep the file's order: Button1 with 1, Memo1
    // with 0 and Button2 with 1 come out as Memo1, Button1, Button2.
    std::stable_sort(order.begin(), order.end(), [](const TWinControl* a, const TWinControl* b) {
        return a->TabOrder < b->TabOrder;
    });
    return order;
}

// The form file's ranges keep each sum within a few times 32767.
TSize TForm::ContentExtent() const {
    TSize extent;
    for (const auto& control : controls_) {
        // The scroll position is added just as Show adds it when placing the controls: at position
        // 100 a control with Left 34 and Width 75 reaches to 209.
        extent.Width = std::max(extent.Width, HorzScrollPosition + control->Left + control->Width);
        extent.Height = std::max(extent.Height, control->Top + control->Height);
    }
    return extent;
}
