#include "StoredForm.h"

#include <algorithm>
#include <map>

#include "BmpReader.h"
#include "FormFile.h"
#include "FormReading.h"
#include "Resources.h"

namespace {

std::int32_t integer(const FormProperty& property) {
    return FormReading::integer(property, kPlaceRange);
}

std::int32_t tabOrder(const FormObject& object) {
    for (const FormProperty& property : object.properties) {
        if (property.name == "TabOrder") {
            return integer(property);
        }
    }
    return INT32_MAX;
}

}  // namespace

StoredForm readStoredForm() {
    std::vector<std::span<const std::uint8_t>> files;
    const auto read = [&files](const std::string& name) {
        files.push_back(readBuiltInResource(name));
        return files.back();
    };
    const std::span<const std::uint8_t> text = read("Unit1.dfm");
    const FormObject object = parseFormFile(
        std::string_view(reinterpret_cast<const char*>(text.data()), text.size()), "Unit1.dfm");

    StoredForm form;
    for (const FormProperty& property : object.properties) {
        const std::string& name = property.name;
        if (name == "Caption") {
            form.caption = FormReading::string(property);
        } else if (name == "Left" || name == "Top" || name == "Width" || name == "Height" ||
                   name == "HorzScrollBar.Position" || name == "PixelsPerInch" ||
                   name == "Font.Height") {
            std::int32_t& member = name == "Left"                     ? form.left
                                   : name == "Top"                    ? form.top
                                   : name == "Width"                  ? form.width
                                   : name == "Height"                 ? form.height
                                   : name == "HorzScrollBar.Position" ? form.scrollX
                                   : name == "PixelsPerInch"          ? form.pixelsPerInch
                                                                      : form.fontHeight;
            member = integer(property);
        } else if (name == "Color") {
            form.color = FormReading::color(property);
        } else if (name == "Font.Color") {
            form.fontColor = FormReading::color(property);
        } else if (name == "Font.Name") {
            form.fontName = FormReading::string(property);
        }
    }

    std::vector<const FormObject*> children;
    for (const FormObject& child : object.children) {
        children.push_back(&child);
    }
    std::stable_sort(
        children.begin(), children.end(),
        [](const FormObject* a, const FormObject* b) { return tabOrder(*a) < tabOrder(*b); });
    std::map<std::string, const TBitmap*> decoded;
    for (const FormObject* child : children) {
        StoredControl& control = form.controls.emplace_back();
        control.name = child->name;
        control.className = child->className;
        for (const FormProperty& property : child->properties) {
            const std::string& name = property.name;
            if (name == "Left") {
                control.left = form.scrollX + integer(property);
            } else if (name == "Top") {
                control.top = integer(property);
            } else if (name == "Width") {
                control.width = integer(property);
            } else if (name == "Height") {
                control.height = integer(property);
            } else if (name == "Caption") {
                control.caption = FormReading::string(property);
            } else if (name == "Color") {
                control.color = FormReading::color(property);
            } else if (name == "Picture") {
                const std::string file = FormReading::string(property);
                if (const auto found = decoded.find(file); found != decoded.end()) {
                    const TBitmap& first = *found->second;
                    const auto bytes = std::span(first.Row(0).data(),
                                                 first.Row(0).size() * std::size_t(first.Height()));
                    control.picture = std::make_unique<TBitmap>(
                        first.Width(), first.Height(),
                        std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
                } else {
                    control.picture = readBmp(read(file));
                    decoded[file] = control.picture.get();
                }
            }
        }
        form.contentWidth = std::max(form.contentWidth, control.left + control.width);
        form.contentHeight = std::max(form.contentHeight, control.top + control.height);
    }
    // As the program does, the built-in files leave its memory once they are read.
    for (const std::span<const std::uint8_t> file : files) {
        releaseBuiltInResource(file);
    }
    return form;
}
