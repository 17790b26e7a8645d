/*
 * Shows the memo's lines in a borderless-scrolling plain text box of Qt, wrapped at the widget's
 * width, on the stored colour.
 */
#include "NativeContainer.h"
#include "PlainTextBox.h"
#include "QtColor.h"
#include "TMemo.h"

void TMemo::CreateNative(NativeContainer& parent, std::int32_t offsetX, std::int32_t offsetY) {
    auto* memo = new PlainTextBox(parent.content());
    parent.place(memo, *this, offsetX, offsetY);
    // A box starts empty; setting no text spares the document a layout.
    if (!Lines.empty()) {
        memo->setPlainText(QString::fromStdString(Text("\n")));
    }
    // Left as it is, the box would take Tab as text and keep the keyboard from moving on.
    memo->setTabChangesFocus(true);
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette palette = memo->palette();
    palette.setColor(QPalette::Base, toQColor(Color));
    memo->setPalette(palette);
}
