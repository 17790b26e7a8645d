/*
 * Works out where the form's controls stand in a window's client area. The constructor settles the
 * scroll position through opening; control and content then go through place, which turns a stored
 * place into one in the content and has toClient take the scrolling off. Qt and Windows differ in
 * whether scaling or scrolling comes first, so each position is kept in its own system's unit.
 */
#include "ShownForm.h"

#include <algorithm>
#include <cmath>

namespace {

int storedPosition(const FormDescription& form, const std::string& property) {
    return form.has(property) ? form.integer(property) : 0;
}

}  // namespace

int FormScale::toScreen(int pixels) const {
    if (windows()) {
        // Rounded half away from zero, as Windows' MulDiv rounds.
        const long long twice = 2LL * pixels * dotsPerInch_;
        // At 120 dots per inch 2 pixels make 2.5: (480 + 96) / 192 = 3, and -2 gives -3.
        return int((twice + (twice < 0 ? -96 : 96)) / 192);
    }
    return int(pixels * factor_);
}

int FormScale::toForm(int pixels) const {
    // The small subtraction keeps a rounding error in the division from adding a pixel to an exact
    // result.
    return int(std::ceil(pixels / factor_ - 1e-9));
}

// Keeps a pointer to `form`, which must outlive this object; opening reads scale_, so that member
// has to be declared before the scroll positions.
ShownForm::ShownForm(const FormDescription& form, FormScale scale, Size client)
    : form_(&form),
      scale_(scale),
      scrolledX_(opening(form.contentWidth(), client.width,
                         storedPosition(form, "HorzScrollBar.Position"))),
      scrolledY_(opening(form.contentHeight(), client.height,
                         storedPosition(form, "VertScrollBar.Position"))) {}

ShownForm ShownForm::scrolledTo(int x, int y) const {
    ShownForm scrolled = *this;
    scrolled.scrolledX_ = x;
    scrolled.scrolledY_ = y;
    return scrolled;
}

ShownForm ShownForm::movedTo(FormScale scale, Size client) const {
    ShownForm moved = *this;
    moved.scale_ = scale;
    // carried runs on this object, whose scale_ is still the old one.
    moved.scrolledX_ = carried(scrolledX_, scale, form_->contentWidth(), client.width);
    moved.scrolledY_ = carried(scrolledY_, scale, form_->contentHeight(), client.height);
    return moved;
}

// The scroll positions are in screen pixels, rounded half up to the new screen's.
int ShownForm::carried(int scrolled, FormScale to, int content, int client) const {
    // The divisor, so the old scale must be a Windows one. From 96 to 120, position 10 gives (2400
    // + 96) / 192 = 13.
    const int from = scale_.dotsPerInch();
    const int position = (2 * scrolled * to.dotsPerInch() + from) / (2 * from);
    return std::clamp(position, 0, std::max(0, to.toScreen(content) - client));
}

int ShownForm::opening(int content, int client, int stored) const {
    if (scale_.windows()) {
        return std::clamp(scale_.toScreen(content) - client, 0, scale_.toScreen(stored));
    }
    // At factor 1.5 a client of 1000 shows 667 of 800 pixels, so a stored 200 opens at 133.
    return std::clamp(content - scale_.toForm(client), 0, stored);
}

// `content` is a place in the content, the content scrolled to 0.
int ShownForm::toClient(int content, int scrolled) const {
    if (scale_.windows()) {
        return scale_.toScreen(content) - scrolled;
    }
    // Scrolling comes off before the cut: at factor 1.5, place 4 scrolled by 1 gives 4, not 6 - 1.
    return scale_.toScreen(content - scrolled);
}

Rect ShownForm::place(Rect stored) const {
    return {toClient(storedPosition(*form_, "HorzScrollBar.Position") + stored.x, scrolledX_),
            toClient(storedPosition(*form_, "VertScrollBar.Position") + stored.y, scrolledY_),
            scale_.toScreen(stored.width), scale_.toScreen(stored.height)};
}

Rect ShownForm::content() const {
    // The negative start cancels the stored position that place adds, leaving content place 0.
    return place({-storedPosition(*form_, "HorzScrollBar.Position"),
                  -storedPosition(*form_, "VertScrollBar.Position"), form_->contentWidth(),
                  form_->contentHeight()});
}

Rect ShownForm::control(const std::string& name) const {
    const FormDescription& control = form_->control(name);
    return place({control.integer("Left"), control.integer("Top"), control.integer("Width"),
                  control.integer("Height")});
}
