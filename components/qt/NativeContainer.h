#pragma once

// The Qt side of a form's content: the widget the controls are placed in, and each control's
// widget, so the form can set the tab order and the first focus.

#include <QWidget>
#include <cstdint>
#include <map>

#include "TControl.h"

class NativeContainer {
public:
    explicit NativeContainer(QWidget* content) : content_(content) {}

    QWidget* content() const { return content_; }

    // Gives `widget`, a child of the content, the control's name, place, size and accessible
    // texts, the place at Left + offsetX, Top + offsetY.
    void place(QWidget* widget, const TControl& control, std::int32_t offsetX,
               std::int32_t offsetY);

    QWidget* widgetOf(const TControl& control) const;

private:
    QWidget* content_;
    std::map<const TControl*, QWidget*> widgets_;
};
