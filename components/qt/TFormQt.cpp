#include <QCoreApplication>
#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWidget>

#include "NativeContainer.h"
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

// The top-level window. Qt sizes a window without its frame, but the form's stored size is the
// outer one, so once the window manager has framed the window it is shrunk by the frame.
class FormWindow : public QWidget {
public:
    FormWindow(QSize outerSize, int storedScrollPosition)
        : outerSize_(outerSize), storedScrollPosition_(storedScrollPosition) {
        scrollArea_ = new FormScrollArea(this);
        scrollArea_->setFrameShape(QFrame::NoFrame);
        // Tab walks the controls alone; the scroll bars stay reachable by mouse and wheel.
        scrollArea_->setFocusPolicy(Qt::NoFocus);
        scrollArea_->viewport()->setBackgroundRole(QPalette::Window);
        resize(outerSize);
    }

    QScrollArea* scrollArea() const { return scrollArea_; }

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

}  // namespace

struct TForm::Native {
    Native(QSize outerSize, int storedScrollPosition) : window(outerSize, storedScrollPosition) {}
    FormWindow window;
};

TForm::TForm() = default;
TForm::~TForm() = default;

void TForm::Show() {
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
    auto* content = new QWidget;
    const TSize extent = ContentExtent();
    content->resize(extent.Width, extent.Height);
    NativeContainer container(content);
    for (const auto& control : Controls()) {
        control->CreateNative(container, HorzScrollPosition, 0);
    }
    window.scrollArea()->setWidget(content);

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
