#include <QPlainTextEdit>

#include "NativeContainer.h"
#include "QtColor.h"
#include "TMemo.h"

void TMemo::CreateNative(NativeContainer& parent, std::int32_t offsetX, std::int32_t offsetY) {
    auto* memo = parent.place(new QPlainTextEdit(parent.content()), *this, offsetX, offsetY);
    QString text;
    for (const std::string& line : Lines) {
        text += QString::fromStdString(line) + '\n';
    }
    memo->setPlainText(text);
    memo->setTabChangesFocus(true);
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette palette = memo->palette();
    palette.setColor(QPalette::Base, toQColor(Color));
    memo->setPalette(palette);
}
