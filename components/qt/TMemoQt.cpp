#include <QMimeData>
#include <QPlainTextEdit>

#include "NativeContainer.h"
#include "QtColor.h"
#include "TMemo.h"

namespace {

// Qt 6.4's own paste dereferences what an empty clipboard gives it and crashes, so the text box
// takes from a paste, a drop or a middle click only what is text, and does nothing for the rest.
// Qt's paste also brings the cursor into view, which only the paste key does again on its own: so
// every way of pasting shows the pasted end here.
// A pasted text may hold NUL characters, which no text box of Windows or of a browser keeps, and
// past the first of which a screen reader reads nothing of the box: a paste leaves them out.
class PlainTextBox : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override {
        return source && source->hasText();
    }

    void insertFromMimeData(const QMimeData* source) override {
        if (canInsertFromMimeData(source)) {
            insertPlainText(source->text().remove(QChar(u'\0')));
            ensureCursorVisible();
        }
    }
};

}  // namespace

void TMemo::CreateNative(NativeContainer& parent, std::int32_t offsetX, std::int32_t offsetY) {
    auto* memo = new PlainTextBox(parent.content());
    parent.place(memo, *this, offsetX, offsetY);
    // A box starts empty; setting no text spares the document a layout.
    if (!Lines.empty()) {
        memo->setPlainText(QString::fromStdString(Text("\n")));
    }
    memo->setTabChangesFocus(true);
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette palette = memo->palette();
    palette.setColor(QPalette::Base, toQColor(Color));
    memo->setPalette(palette);
}
