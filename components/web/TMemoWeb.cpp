#include "NativeContainer.h"
#include "TMemo.h"
#include "WebColor.h"

// A text area wraps its words, takes Enter for a new line and passes Tab on by itself; the page's
// style takes away its scroll bars and the handle that resizes it.
void TMemo::CreateNative(NativeContainer& parent, std::int32_t offsetX, std::int32_t offsetY) {
    emscripten::val memo = parent.place("textarea", *this, offsetX, offsetY);
    memo.set("value", Text("\n"));
    memo["style"].set("backgroundColor", toCssColor(Color));
}
