#include "StoredForm.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <stdexcept>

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
        if (property.name.starts_with("On") && property.value.kind == FormValue::Kind::Identifier) {
            handlers.emplace(property.value.text, [](TObject*) {});
        }
    }
    for (const FormObject& child : object.children) {
        collectHandlers(child, handlers);
    }
}

}  // namespace

StoredForm::StoredForm(const std::string& path) {
    const std::string text = readText(path);
    const FormObject root = parseFormFile(text, path);

    members_.resize(root.children.size());
    std::vector<FormField> fields;
    for (std::size_t i = 0; i < root.children.size(); ++i) {
        fields.emplace_back(root.children[i].name, members_[i]);
    }
    FormReading::Handlers handlers;
    collectHandlers(root, handlers);

    // The bytes of each picture, kept while the form is read.
    std::map<std::string, std::vector<std::uint8_t>> pictures;
    const auto readPicture = [&pictures](const std::string& name) -> std::span<const std::uint8_t> {
        std::ifstream file(std::filesystem::path(RESOURCES_DIR) / name, std::ios::binary);
        if (!file) {
            throw PropertyError("there is no picture '" + name + "' in " RESOURCES_DIR);
        }
        return pictures[name] = {std::istreambuf_iterator<char>(file), {}};
    };
    LoadForm(text, path, root.className, fields, handlers, readPicture);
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
        const auto* button = dynamic_cast<const TButton*>(control.get());
        if (button && button->Caption == "Start") {
            return *button;
        }
    }
    throw std::out_of_range("the form has no button captioned Start");
}
