/*
 * Builds a StoredForm from the built-in form file: the form's own properties first, then its
 * direct children in tab order, each becoming a control with its picture decoded. The form's pass
 * must come first, because each control's position is shifted by the form's scroll position. Every
 * resource read is noted on the way and released once the last control is done.
 */
#include "StoredForm.h"

#include <algorithm>
#include <map>

#include "BmpReader.h"
#include "FormFile.h"
#include "FormReading.h"
#include "Resources.h"

namespace {

// Sort key for a child object. One without a TabOrder gets the largest possible value, which puts
// it behind those with smaller ones.
std::int32_t tabOrder(const FormObject& object) {
    for (const FormProperty& property : object.properties) {
        if (property.name == "TabOrder") {
            return FormReading::integer(property, kTabOrderRange);
        }
    }
    return INT32_MAX;
}

}  // namespace

StoredForm readStoredForm() {
    std::vector<std::span<const std::uint8_t>> files;
    // Fetches a resource and records its span, so that the release loop at the end covers the form
    // file and each picture file alike.
    const auto read = [&files](const std::string& name) {
        files.push_back(readBuiltInResource(name));
        return files.back();
    };
    const std::span<const std::uint8_t> text = read("Unit1.dfm");
    const FormObject object = parseFormFile(
        std::string_view(reinterpret_cast<const char*>(text.data()), text.size()), "Unit1.dfm");

    StoredForm form;
    const IntegerMember formIntegers[] = {
        {"Left", form.left, kPlaceRange},
        {"Top", form.top, kPlaceRange},
        {"Width", form.width, kSizeRange},
        {"Height", form.height, kSizeRange},
        {"HorzScrollBar.Position", form.scrollX, kSizeRange},
        {"PixelsPerInch", form.pixelsPerInch, kPixelsPerInchRange},
        {"Font.Height", form.fontHeight, kFontHeightRange},
    };
    for (const FormProperty& property : object.properties) {
        const std::string& name = property.name;
        // The table binds property names to members of `form`. A property it takes is finished
        // with; the rest go on to the name tests below, and those matching none are passed over.
        if (FormReading::integerInto(property, formIntegers)) {
            continue;
        }
        if (name == "Caption") {
            form.caption = FormReading::string(property);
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
    // Sorts pointers, so no object is copied. Being stable, it keeps children with equal keys,
    // such as several without a TabOrder, in file order.
    std::stable_sort(
        children.begin(), children.end(),
        [](const FormObject* a, const FormObject* b) { return tabOrder(*a) < tabOrder(*b); });
    // Maps a file name to the first bitmap decoded from it. The bitmap is owned by its control
    // through a pointer, so its address holds even when the list of controls grows and moves its
    // elements.
    std::map<std::string, const TBitmap*> decoded;
    for (const FormObject* child : children) {
        StoredControl& control = form.controls.emplace_back();
        control.name = child->name;
        control.className = child->className;
        const IntegerMember controlIntegers[] = {
            {"Left", control.left, kPlaceRange},
            {"Top", control.top, kPlaceRange},
            {"Width", control.width, kSizeRange},
            {"Height", control.height, kSizeRange},
        };
        for (const FormProperty& property : child->properties) {
            const std::string& name = property.name;
            if (FormReading::integerInto(property, controlIntegers)) {
                continue;
            }
            if (name == "Caption") {
                control.caption = FormReading::string(property);
            } else if (name == "Color") {
                control.color = FormReading::color(property);
            } else if (name == "Picture") {
                const std::string file = FormReading::string(property);
                // A file named again is neither read nor decoded a second time; the control gets
                // its own copy of the pixels. Rows lie back to back without padding, so one span
                // starting at row 0 covers the whole picture.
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
        // Turns a position relative to the scrolled view into one within the whole content, which
        // the extents below need: Left -40 with a scroll position of 100 becomes 60, and a width
        // of 20 then needs a content width of at least 80.
        control.left += form.scrollX;
        form.contentWidth = std::max(form.contentWidth, control.left + control.width);
        form.contentHeight = std::max(form.contentHeight, control.top + control.height);
    }
    // As the program does, the built-in files leave its memory once they are read.
    for (const std::span<const std::uint8_t> file : files) {
        releaseBuiltInResource(file);
    }
    return form;
}
