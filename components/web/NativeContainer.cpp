/*
 * Builds the page element for a control and hangs it into the content with the control's name as
 * its id; later lookups go through a selector made from that same name.
 */
#include "NativeContainer.h"

#include "TControl.h"

using emscripten::val;

namespace {

std::string pixels(std::int32_t length) {
    return std::to_string(length) + "px";
}

}  // namespace

val NativeContainer::place(const std::string& tag, const TControl& control, std::int32_t offsetX,
                           std::int32_t offsetY) {
    val element = val::global("document").call<val>("createElement", tag);
    element.set("id", control.Name);
    val style = element["style"];
    // A style length needs its unit: Left 8 with offsetX 2 becomes "10px".
    style.set("left", pixels(control.Left + offsetX));
    style.set("top", pixels(control.Top + offsetY));
    style.set("width", pixels(control.Width));
    style.set("height", pixels(control.Height));
    // With no stored name the attribute is left out, so the browser names the element from its
    // content.
    if (!control.AccessibleName.empty()) {
        element.call<void>("setAttribute", std::string("aria-label"), control.AccessibleName);
    }
    if (!control.AccessibleDescription.empty()) {
        element.call<void>("setAttribute", std::string("aria-description"),
                           control.AccessibleDescription);
    }
    content_.call<void>("append", element);
    return element;
}

val NativeContainer::elementOf(const TControl& control) const {
    // Gives a null value when nothing in the content has that id, so place must have run for the
    // control first.
    return content_.call<val>("querySelector", selectorOf(control));
}

std::string NativeContainer::selectorOf(const TControl& control) {
    return "#" + control.Name;
}

void NativeContainer::rescaled() {
    for (const auto& part : parts_) {
        part->rescaled();
    }
}
