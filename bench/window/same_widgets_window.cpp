#include <QApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>
#include <cstdio>
#include <exception>
#include <utility>
#include <vector>

#include "PressChange.h"
#include "QtColor.h"
#include "StoredForm.h"

// The program's window built straight on Qt: a window with a frameless scroll area, and in it, at
// the form's places and in its font and colours, the same push button, plain text boxes and
// widgets that copy their pictures, each picture held once, as the program holds it. Start
// changes one column of each plot and repaints it, as the program's form with a plain repaint
// does. Nothing is read or built through the program's component layer, so the program's
// start-up, press and memory beyond this window's are that layer's.

namespace {

class PictureWidget : public QWidget {
public:
    PictureWidget(TBitmap& bitmap, QWidget* parent) : QWidget(parent), bitmap_(bitmap) {}

protected:
    void paintEvent(QPaintEvent* event) override {
        const QRect area = event->rect() & QRect(0, 0, bitmap_.Width(), bitmap_.Height());
        if (!area.isEmpty()) {
            const QImage image(bitmap_.Row(0).data(), bitmap_.Width(), bitmap_.Height(),
                               qsizetype(bitmap_.Row(0).size()), QImage::Format_RGB32);
            QPainter(this).drawImage(area.topLeft(), image, area);
        }
        bitmap_.SetModified(false);
    }

private:
    TBitmap& bitmap_;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    StoredForm form;
    try {
        form = readStoredForm();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "same-widgets-window: %s\n", error.what());
        return 1;
    }

    QWidget window;
    window.setWindowTitle(QString::fromStdString(form.caption));
    window.move(form.left, form.top);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, toQColor(form.color));
    palette.setColor(QPalette::WindowText, toQColor(form.fontColor));
    palette.setColor(QPalette::Text, toQColor(form.fontColor));
    window.setPalette(palette);
    QFont font = QApplication::font();
    font.setFamily(QString::fromStdString(form.fontName));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(-form.fontHeight);
    window.setFont(font);

    auto* scrollArea = new QScrollArea(&window);
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setFocusPolicy(Qt::NoFocus);
    scrollArea->viewport()->setBackgroundRole(QPalette::Window);
    auto* content = new QWidget;
    content->resize(form.contentWidth, form.contentHeight);
    scrollArea->setWidget(content);
    window.resize(form.width, form.height);
    scrollArea->setGeometry(window.rect());

    QWidget* first = nullptr;
    std::vector<std::pair<QWidget*, TBitmap*>> plots;
    for (StoredControl& control : form.controls) {
        QWidget* widget = nullptr;
        if (control.className == "TButton") {
            auto* button = new QPushButton(QString::fromStdString(control.caption), content);
            button->setAutoDefault(true);
            QObject::connect(button, &QPushButton::clicked, [&plots] {
                for (const auto& [plot, bitmap] : plots) {
                    changeColumn(*bitmap);
                    plot->update();
                }
            });
            widget = button;
        } else if (control.className == "TMemo") {
            auto* memo = new QPlainTextEdit(content);
            memo->setTabChangesFocus(true);
            memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
            memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            QPalette colours = memo->palette();
            colours.setColor(QPalette::Base, toQColor(control.color));
            memo->setPalette(colours);
            widget = memo;
        } else if (control.className == "TImage") {
            widget = new PictureWidget(*control.picture, content);
            // As in the program's form, Image1 shows the photograph and the others its plots.
            if (control.name != "Image1") {
                plots.emplace_back(widget, control.picture.get());
            }
        } else {
            std::fprintf(stderr, "same-widgets-window: no widget for a %s\n",
                         control.className.c_str());
            return 1;
        }
        widget->setGeometry(control.left, control.top, control.width, control.height);
        if (!first && widget->focusPolicy() != Qt::NoFocus) {
            first = widget;
        }
    }
    window.show();
    scrollArea->horizontalScrollBar()->setValue(form.scrollX);
    if (first) {
        first->setFocus();
    }
    return application.exec();
}
