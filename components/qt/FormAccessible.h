#pragma once

// The form's window as screen readers meet it: a frame named by the form's caption whose one
// child is the content the controls stand in. The scroll area and its viewport between the two
// are left out: a person sees and uses neither, only the window and its controls.

#include <QAccessibleWidget>
#include <QWidget>

class FormWindowAccessible : public QAccessibleWidget {
public:
    FormWindowAccessible(QWidget* window, QWidget* content);

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

private:
    QWidget* content_;
};

class FormContentAccessible : public QAccessibleWidget {
public:
    explicit FormContentAccessible(QWidget* content);

    QAccessibleInterface* parent() const override;
};
