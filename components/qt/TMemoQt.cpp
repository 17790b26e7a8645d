#include <QPlainTextEdit>

#include "NativeContainer.h"
#include "QtColor.h"
#include "TMemo.h"

void TMemo::CreateNative(NativeContainer& parent, std::int32_t offsetX, std::int32_t offsetY) {
    auto* memo = new QPlainTextEdit(parent.content());
    parent.place(memo, *this, offsetX, offsetY);
    memo->setPlainText(QString::fromStdString(Text("\n")));
    memo->setTabChangesFocus(true);
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette palette = memo->palette();
    palette.setColor(QPalette::Base, toQColor(Color));
    memo->setPalette(palette);
}
