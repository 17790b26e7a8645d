#include <emscripten/emscripten.h>
#include <emscripten/val.h>

#include "NativeContainer.h"
#include "NativeForm.h"
#include "TForm.h"
#include "WebColor.h"

using emscripten::val;

// The browser tells of a new device pixel ratio, when the page is zoomed or moved to another
// screen; DevicePixelRatio.js calls devicePixelRatioChanged for the form until it stops watching.
extern "C" void watchDevicePixelRatio(void* form);
extern "C" void stopWatchingDevicePixelRatio(void* form);

namespace {

std::string pixels(std::int32_t length) {
    return std::to_string(length) + "px";
}

// The stored face is rarely installed, so the browser's own sans-serif face stands in for it.
std::string cssFont(const TFont& font) {
    std::string family = "sans-serif";
    if (!font.Name.empty()) {
        family = "\"" + font.Name + "\", " + family;
    }
    // A negative height is the characters' height in pixels; others leave the browser's own size.
    return (font.Height < 0 ? pixels(-font.Height) : std::string("medium")) + " " + family;
}

// The page's viewport is the form's client area, and the page holds the content, as large as the
// controls reach, which the browser scrolls when the viewport is smaller. The content is the page's
// main region, headed with the form's caption as the window's title bar is.
class WebForm : public NativeForm {
public:
    explicit WebForm(const TForm& form)
        : scrollPosition_(form.HorzScrollPosition),
          content_(val::global("document").call<val>("createElement", std::string("main"))),
          container_(content_) {
        val document = val::global("document");
        document.set("title", form.Caption);
        val page = document["body"]["style"];
        page.set("backgroundColor", toCssColor(form.Color));
        page.set("color", toCssColor(form.Font.Color));
        page.set("font", cssFont(form.Font));

        const TSize extent = form.ContentExtent();
        content_.set("className", std::string("form"));
        val heading = document.call<val>("createElement", std::string("h1"));
        heading.set("textContent", form.Caption);
        content_.call<void>("append", heading);
        content_["style"].set("width", pixels(extent.Width));
        content_["style"].set("height", pixels(extent.Height));
        document["body"].call<void>("append", content_);
        watchDevicePixelRatio(this);
    }

    ~WebForm() override {
        stopWatchingDevicePixelRatio(this);
        content_.call<void>("remove");
    }

    NativeContainer& container() override { return container_; }

    // The keyboard walks the elements in the page's order.
    void chainTab(const TWinControl& before, const TWinControl& after) override {
        container_.elementOf(before).call<void>("after", container_.elementOf(after));
    }

    // The page opens at the stored position, as far as the content's extent lets the browser
    // scroll it.
    void show(const TWinControl* first) override {
        val::global("window").call<void>("scrollTo", scrollPosition_, 0);
        if (first) {
            val options = val::object();
            options.set("preventScroll", true);
            container_.elementOf(*first).call<void>("focus", options);
        }
    }

    void rescaled() { container_.rescaled(); }

private:
    std::int32_t scrollPosition_;
    val content_;
    NativeContainer container_;
};

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void devicePixelRatioChanged(void* form) {
    static_cast<WebForm*>(form)->rescaled();
}

std::unique_ptr<NativeForm> makeNativeForm(const TForm& form) {
    return std::make_unique<WebForm>(form);
}
