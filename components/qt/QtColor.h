#pragma once

// Stored colours as Qt shows them: plain colours as they are, system colours as the desktop's own.

#include <QApplication>
#include <QColor>
#include <QPalette>

#include "SystemColor.h"

inline QColor toQColor(TColor color) {
    if (color == clBtnFace) {
        return QApplication::palette().color(QPalette::Button);
    }
    if (color == clWindowText) {
        return QApplication::palette().color(QPalette::WindowText);
    }
    return QColor(redOf(color), greenOf(color), blueOf(color));
}
