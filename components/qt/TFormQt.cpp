#include <QCoreApplication>
#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWidget>

#include "AccessibleFactories.h"
#include "FormAccessible.h"
#include "NativeContainer.h"
#include "NativeForm.h"
#include "QtColor.h"
#include "TForm.h"

namespace {

// The wheel scrolls the content as the Windows program's does: down as it turns towards the user,
// and sideways with Shift held, where Qt's scroll bars would page instead.
class FormScrollArea : public QScrollArea {
public:
    using QScrollArea::QScrollArea;

protected:
    void wheelEvent(QWheelEvent* event) override {
        if (!(event->modifiers() & Qt::ShiftModifier)) {
            QScrollArea::wheelEvent(event);
            return;
        }
        QWheelEvent sideways(event->position(), event->globalPosition(),
                             event->pixelDelta().transposed(), event->angleDelta().transposed(),
                             event->buttons(), event->modifiers() & ~Qt::ShiftModifier,
                             event->phase(), event->inverted(), event->source());
        QCoreApplication::sendEvent(horizontalScrollBar(), &sideways);
        event->setAccepted(sideways.isAccepted());
    }
};

// The top-level window, holding the content the controls stand in, scrolled. Qt sizes a window
// without its frame, but the form's stored size is the outer one, so once the window manager has
// framed the window it is shrunk by the frame.
class FormWindow : public QWidget {
public:
    FormWindow(QSize outerSize, int storedScrollPosition)
        : outerSize_(outerSize), storedScrollPosition_(storedScrollPosition) {
        scrollArea_ = new FormScrollArea(this);
        scrollArea_->setFrameShape(QFrame::NoFrame);
        // Tab walks the controls alone; the scroll bars stay reachable by mouse and wheel.
        scrollArea_->setFocusPolicy(Qt::NoFocus);
        scrollArea_->viewport()->setBackgroundRole(QPalette::Window);
        scrollArea_->setWidget(new QWidget);
        resize(outerSize);
    }

    QWidget* content() const { return scrollArea_->widget(); }

    // The window opens at the stored position, as far as the content's extent lets it.
    void openAtStoredScrollPosition() {
        scrollArea_->horizontalScrollBar()->setValue(storedScrollPosition_);
    }

protected:
    bool event(QEvent* event) override {
        const bool handled = QWidget::event(event);
        const QSize frame = frameGeometry().size() - size();
        if (!framed_ && isVisible() && !frame.isNull()) {
            framed_ = true;
            resize(outerSize_ - frame);
            openAtStoredScrollPosition();
        }
        return handled;
    }

    void resizeEvent(QResizeEvent*) override { scrollArea_->setGeometry(rect()); }

private:
    QSize outerSize_;
    int storedScrollPosition_;
    QScrollArea* scrollArea_;
    bool framed_ = false;
};

QFont formFont(const TFont& font) {
    QFont qfont = QApplication::font();
    if (!font.Name.empty()) {
        qfont.setFamily(QString::fromStdString(font.Name));
    }
    qfont.setStyleHint(QFont::SansSerif);
    if (font.Height < 0) {
        qfont.setPixelSize(-font.Height);
    }
    return qfont;
}

// The window with its content, as large as the controls reach.
class QtForm : public NativeForm {
public:
    explicit QtForm(const TForm& form)
        : window_(QSize(form.Width, form.Height), form.HorzScrollPosition),
          container_(window_.content()) {
        window_.setWindowTitle(QString::fromStdString(form.Caption));
        window_.move(form.Left, form.Top);

        QPalette palette = window_.palette();
        palette.setColor(QPalette::Window, toQColor(form.Color));
        palette.setColor(QPalette::WindowText, toQColor(form.Font.Color));
        palette.setColor(QPalette::Text, toQColor(form.Font.Color));
        window_.setPalette(palette);
        window_.setFont(formFont(form.Font));

        const TSize extent = form.ContentExtent();
        window_.content()->resize(extent.Width, extent.Height);
    }

    NativeContainer& container() override { return container_; }

    void chainTab(const TWinControl& before, const TWinControl& after) override {
        QWidget::setTabOrder(container_.widgetOf(before), container_.widgetOf(after));
    }

    void show(const TWinControl* first) override {
        window_.show();
        // A window no window manager frames is never seen framed, so it opens scrolled here.
        window_.openAtStoredScrollPosition();
        if (first) {
            container_.widgetOf(*first)->setFocus();
        }
    }

private:
    FormWindow window_;
    NativeContainer container_;
};

}  // namespace

QAccessibleInterface* accessibleFormPart(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    auto* window = widget != nullptr ? dynamic_cast<FormWindow*>(widget->window()) : nullptr;
    if (window == nullptr) {
        return nullptr;
    }
    if (widget == window) {
        return new FormWindowAccessible(window, window->content());
    }
    if (widget == window->content()) {
        return new FormContentAccessible(widget);
    }
    return nullptr;
}

std::unique_ptr<NativeForm> makeNativeForm(const TForm& form) {
    return std::make_unique<QtForm>(form);
}
