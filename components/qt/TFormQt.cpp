#include <QAccessible>
#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>

#include "FormAccessible.h"
#include "NativeContainer.h"
#include "QtColor.h"
#include "TForm.h"

namespace {

// The top-level window, holding the content the controls stand in, scrolled. Qt sizes a window
// without its frame, but the form's stored size is the outer one, so once the window manager has
// framed the window it is shrunk by the frame.
class FormWindow : public QWidget {
public:
    FormWindow(QSize outerSize, int storedScrollPosition)
        : outerSize_(outerSize), storedScrollPosition_(storedScrollPosition) {
        scrollArea_ = new QScrollArea(this);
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

}  // namespace

struct TForm::Native {
    Native(QSize outerSize, int storedScrollPosition) : window(outerSize, storedScrollPosition) {}
    FormWindow window;
};

TForm::TForm() = default;
TForm::~TForm() = default;

void TForm::Show() {
    // Once for the program, before anything asks for the window's accessible interface.
    [[maybe_unused]] static const bool accessibleFormInstalled =
        (QAccessible::installFactory(accessibleFormPart), true);
    native_ = std::make_unique<Native>(QSize(Width, Height), HorzScrollPosition);
    FormWindow& window = native_->window;
    window.setWindowTitle(QString::fromStdString(Caption));
    window.move(Left, Top);

    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, toQColor(Color));
    palette.setColor(QPalette::WindowText, toQColor(Font.Color));
    palette.setColor(QPalette::Text, toQColor(Font.Color));
    window.setPalette(palette);
    window.setFont(formFont(Font));

    // The content is as large as the controls reach; at the stored scroll position the controls
    // stand at their stored places, so in the content each one is that far further right.
    QWidget* content = window.content();
    const TSize extent = ContentExtent();
    content->resize(extent.Width, extent.Height);
    NativeContainer container(content);
    for (const auto& control : Controls()) {
        control->CreateNative(container, HorzScrollPosition, 0);
    }

    const std::vector<const TWinControl*> tabOrder = TabOrder();
    for (std::size_t i = 1; i < tabOrder.size(); ++i) {
        QWidget::setTabOrder(container.widgetOf(*tabOrder[i - 1]),
                             container.widgetOf(*tabOrder[i]));
    }

    window.show();
    window.openAtStoredScrollPosition();
    if (!tabOrder.empty()) {
        container.widgetOf(*tabOrder.front())->setFocus();
    }
}
