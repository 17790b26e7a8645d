#include <emscripten/html5.h>

#include "NativeContainer.h"
#include "TButton.h"

namespace {

// The browser clicks a button for the mouse and for Space and Enter when it has the focus.
EM_BOOL clicked(int, const EmscriptenMouseEvent*, void* button) {
    static_cast<TButton*>(button)->Click();
    return EM_FALSE;
}

}  // namespace

void TButton::CreateNative(NativeContainer& parent, std::int32_t offsetX, std::int32_t offsetY) {
    emscripten::val button = parent.place("button", *this, offsetX, offsetY);
    button.set("textContent", Caption);
    emscripten_set_click_callback(NativeContainer::selectorOf(*this).c_str(), this, false, clicked);
}
