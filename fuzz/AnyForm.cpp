/*
 * Parses the text once to learn which controls and events it names, then loads it with a member
 * pointer for each top-level control and an empty handler for each event name found at any depth.
 */
#include "AnyForm.h"

namespace {

// Every handler the form file names, doing nothing.
void collectHandlers(const FormObject& object, FormReading::Handlers& handlers) {
    for (const FormProperty& property : object.properties) {
        if (property.name.starts_with("On") && property.value.kind == FormValue::Kind::Identifier) {
            handlers.emplace(property.value.text, [](TObject*) {});
        }
    }
    for (const FormObject& child : object.children) {
        collectHandlers(child, handlers);
    }
}

}  // namespace

AnyForm::AnyForm(std::string_view text, const std::string& fileName,
                 const FormReading::ResourceReader& readPicture) {
    const FormObject root = parseFormFile(text, fileName);

    // Takes its full size before the loop, so no element moves while the fields are built from
    // them.
    members_.resize(root.children.size());
    std::vector<FormField> fields;
    for (std::size_t i = 0; i < root.children.size(); ++i) {
        fields.emplace_back(root.children[i].name, members_[i]);
    }
    FormReading::Handlers handlers;
    collectHandlers(root, handlers);
    LoadForm(text, fileName, root.className, fields, handlers, readPicture);
}
