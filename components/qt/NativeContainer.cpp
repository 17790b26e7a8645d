/*
 * Sets up a control's widget from its stored values and records the pair, so widgetOf finds only
 * controls that went through place.
 */
#include "NativeContainer.h"

#include "TControl.h"

void NativeContainer::place(QWidget* widget, const TControl& control, std::int32_t offsetX,
                            std::int32_t offsetY) {
    widget->setObjectName(QString::fromStdString(control.Name));
    widget->setGeometry(control.Left + offsetX, control.Top + offsetY, control.Width,
                        control.Height);
    if (!control.AccessibleName.empty()) {
        widget->setAccessibleName(QString::fromStdString(control.AccessibleName));
    }
    widget->setAccessibleDescription(QString::fromStdString(control.AccessibleDescription));
    widgets_[&control] = widget;
}

QWidget* NativeContainer::widgetOf(const TControl& control) const {
    // find, unlike operator[], adds no entry for a control that was never placed; that one gives
    // null.
    const auto found = widgets_.find(&control);
    return found == widgets_.end() ? nullptr : found->second;
}
