#pragma once

// The top-level window a form shows, found as a person finds it: the visible window with the
// form's caption.

#include <QApplication>
#include <QWidget>

#include "TForm.h"

inline QWidget* shownWindow(const TForm& form) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && widget->windowTitle().toStdString() == form.Caption) {
            return widget;
        }
    }
    return nullptr;
}
