/*
 * Loads a form whose controls are not known beforehand. The text is parsed once to learn the names
 * of the form's direct children and of its handlers, and LoadForm then reads the same text with a
 * field for each of those children and handlers that do nothing. Pictures come by name through
 * readPicture. The lookups afterwards search the loaded controls.
 */
#include "StoredForm.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "Resources.h"
#include "TButton.h"

namespace {

std::string readText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw FormError(path + ": cannot be read");
    }
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Every handler the form file names, doing nothing.
void collectHandlers(const FormObject& object, FormReading::Handlers& handlers) {
    for (const FormProperty& property : object.properties) {
        // Both tests are needed: a property that merely starts with On but holds another kind of
        // value names no handler.
        if (property.name.starts_with("On") && property.value.kind == FormValue::Kind::Identifier) {
            handlers.emplace(property.value.text, [](TObject*) {});
        }
    }
    for (const FormObject& child : object.children) {
        collectHandlers(child, handlers);
    }
}

// Each picture from the program's resources folder, its bytes kept as long as the reader is.
FormReading::ResourceReader pictureFiles() {
    // Shared, so that copies of the reader use one store. A returned span points into the map,
    // whose entries stay in place as others are added; asking for the same name again replaces its
    // bytes.
    const auto pictures = std::make_shared<std::map<std::string, std::vector<std::uint8_t>>>();
    return [pictures](const std::string& name) -> std::span<const std::uint8_t> {
        std::ifstream file(std::filesystem::path(RESOURCES_DIR) / name, std::ios::binary);
        if (!file) {
            throw ResourceError("there is no picture '" + name + "' in " RESOURCES_DIR);
        }
        return (*pictures)[name] = {std::istreambuf_iterator<char>(file), {}};
    };
}

}  // namespace

StoredForm::StoredForm(const std::string& path)
    : StoredForm(readText(path), path, pictureFiles()) {}

StoredForm::StoredForm(std::string_view text, const std::string& fileName,
                       const FormReading::ResourceReader& readPicture) {
    const FormObject root = parseFormFile(text, fileName);

    // Sized before the fields are made, so that the elements no longer move; each starts as null.
    members_.resize(root.children.size());
    std::vector<FormField> fields;
    for (std::size_t i = 0; i < root.children.size(); ++i) {
        fields.emplace_back(root.children[i].name, members_[i]);
    }
    FormReading::Handlers handlers;
    collectHandlers(root, handlers);
    LoadForm(text, fileName, root.className, fields, handlers, readPicture);
}

const TControl& StoredForm::control(std::string_view name) const {
    for (const auto& control : Controls()) {
        if (control->Name == name) {
            return *control;
        }
    }
    throw std::out_of_range("the form has no control " + std::string(name));
}

const TControl& StoredForm::startButton() const {
    for (const auto& control : Controls()) {
        // The cast gives null for a control of another class, which is passed over. The first
        // match is returned.
        const auto* button = dynamic_cast<const TButton*>(control.get());
        if (button && button->Caption == "Start") {
            return *button;
        }
    }
    throw std::out_of_range("the form has no button captioned Start");
}
