#pragma once

// What Qt asks, as a screen reader meets a widget, for the widgets the form's own interfaces stand
// for: the form's window and content, and the pictures. Null for every other widget. Installed
// once, as the toolkit starts.

#include <QAccessibleInterface>
#include <QObject>
#include <QString>

QAccessibleInterface* accessibleFormPart(const QString& className, QObject* object);
QAccessibleInterface* accessibleImage(const QString& className, QObject* object);
