#pragma once

// The web side of a form's content: the element the controls' elements stand in, each found again
// by its id, the control's name, as the page's event callbacks find it; and what the controls'
// elements need while they are shown, told when the browser's device pixel ratio changes.

#include <emscripten/val.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TControl;

// What a control's element keeps while the page shows it.
class NativePart {
public:
    virtual ~NativePart() = default;
    // The browser now shows each page pixel as a different number of device pixels.
    virtual void rescaled() {}
};

class NativeContainer {
public:
    explicit NativeContainer(emscripten::val content) : content_(std::move(content)) {}

    // Makes an element of `tag` for `control` in the content, with the control's name as its id,
    // its place at Left + offsetX, Top + offsetY, its size and its accessible texts.
    emscripten::val place(const std::string& tag, const TControl& control, std::int32_t offsetX,
                          std::int32_t offsetY);

    emscripten::val elementOf(const TControl& control) const;
    // The CSS selector of the control's element, as the page's event callbacks take it.
    static std::string selectorOf(const TControl& control);

    void keep(std::unique_ptr<NativePart> part) { parts_.push_back(std::move(part)); }
    void rescaled();

private:
    emscripten::val content_;
    std::vector<std::unique_ptr<NativePart>> parts_;
};
