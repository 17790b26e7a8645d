/*
 * Shortens the accessible tree to a window with the content as its one child; child, indexOfChild
 * and parent must agree for it to be walked both ways.
 */
#include "FormAccessible.h"

FormWindowAccessible::FormWindowAccessible(QWidget* window, QWidget* content)
    : QAccessibleWidget(window, QAccessible::Window), content_(content) {}

int FormWindowAccessible::childCount() const {
    return 1;
}

QAccessibleInterface* FormWindowAccessible::child(int index) const {
    return index == 0 ? QAccessible::queryAccessibleInterface(content_) : nullptr;
}

int FormWindowAccessible::indexOfChild(const QAccessibleInterface* child) const {
    return child != nullptr && child->object() == content_ ? 0 : -1;
}

FormContentAccessible::FormContentAccessible(QWidget* content)
    : QAccessibleWidget(content, QAccessible::Client) {}

QAccessibleInterface* FormContentAccessible::parent() const {
    // window() climbs past the widgets in between to the top-level one.
    return QAccessible::queryAccessibleInterface(widget()->window());
}
