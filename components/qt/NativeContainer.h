#pragma once

// The Qt side of a form's content: the widget the controls are placed in, and each control's
// widget, so the form can set the tab order and the first focus.

#include <QWidget>
#include <utility>
#include <vector>

class TControl;

class NativeContainer {
public:
    explicit NativeContainer(QWidget* content) : content_(content) {}

    QWidget* content() const { return content_; }

    template <class Widget>
    Widget* place(Widget* widget, const TControl& control, std::int32_t offsetX,
                  std::int32_t offsetY);

    QWidget* widgetOf(const TControl& control) const {
        for (const auto& [placed, widget] : widgets_) {
            if (placed == &control) {
                return widget;
            }
        }
        return nullptr;
    }

private:
    QWidget* content_;
    std::vector<std::pair<const TControl*, QWidget*>> widgets_;
};

#include "TControl.h"

template <class Widget>
Widget* NativeContainer::place(Widget* widget, const TControl& control, std::int32_t offsetX,
                               std::int32_t offsetY) {
    widget->setObjectName(QString::fromStdString(control.Name));
    widget->setGeometry(control.Left + offsetX, control.Top + offsetY, control.Width,
                        control.Height);
    if (!control.AccessibleName.empty()) {
        widget->setAccessibleName(QString::fromStdString(control.AccessibleName));
    }
    widget->setAccessibleDescription(QString::fromStdString(control.AccessibleDescription));
    widgets_.emplace_back(&control, widget);
    return widget;
}
