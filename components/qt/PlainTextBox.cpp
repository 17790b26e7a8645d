#include "PlainTextBox.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextDocumentFragment>
#include <algorithm>
#include <vector>

namespace {

// Laying out a line takes about a quarter of a microsecond a character here, so a piece this long
// takes a few milliseconds, and a key typed into it as long.
constexpr qsizetype kLongestPiece = 10000;

// The block format property that marks a block as the continuation of the one before it.
constexpr int kContinues = QTextFormat::UserProperty;

bool continues(const QTextBlock& block) {
    return block.blockFormat().boolProperty(kContinues);
}

// Where the piece of `text` that starts at `from` ends: at the last place within kLongestPiece
// characters where the line may wrap anyway, else between two characters as they are shown.
qsizetype pieceEnd(const QString& text, qsizetype from) {
    if (text.size() - from <= kLongestPiece) {
        return text.size();
    }
    const QString window = text.mid(from, kLongestPiece + 1);
    for (const auto type : {QTextBoundaryFinder::Line, QTextBoundaryFinder::Grapheme}) {
        QTextBoundaryFinder boundaries(type, window);
        boundaries.setPosition(kLongestPiece);
        const qsizetype end =
            boundaries.isAtBoundary() ? kLongestPiece : boundaries.toPreviousBoundary();
        if (end > kLongestPiece / 2) {
            return from + end;
        }
    }
    return from + kLongestPiece;
}

// Cuts the block into pieces, each a block that continues the one before, from the back, so
// that the places still to cut stay where they were.
void cutIntoPieces(const QTextBlock& block) {
    const QString text = block.text();
    std::vector<qsizetype> cuts;
    for (qsizetype at = pieceEnd(text, 0); at < text.size(); at = pieceEnd(text, at)) {
        cuts.push_back(at);
    }
    const int start = block.position();
    std::for_each(cuts.rbegin(), cuts.rend(), [&](qsizetype cut) {
        QTextCursor piece(block);
        piece.setPosition(start + int(cut));
        QTextBlockFormat format = block.blockFormat();
        format.setProperty(kContinues, true);
        piece.insertBlock(format);
    });
}

}  // namespace

bool PlainTextBox::canInsertFromMimeData(const QMimeData* source) const {
    return source && source->hasText();
}

// Qt starts each pasted line with the format of the line pasted into, which may be a piece: the
// lines after the first are made lines of their own, then each is cut into pieces. All of it is
// one step to undo.
void PlainTextBox::insertFromMimeData(const QMimeData* source) {
    if (!canInsertFromMimeData(source)) {
        return;
    }
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    const int first = cursor.blockNumber();
    cursor.insertText(source->text().remove(QChar(u'\0')));
    // From the back, so that cutting a line leaves the numbers of those before it as they were.
    for (int line = cursor.blockNumber(); line >= first; --line) {
        const QTextBlock block = document()->findBlockByNumber(line);
        if (line > first && continues(block)) {
            QTextBlockFormat format = block.blockFormat();
            format.clearProperty(kContinues);
            QTextCursor(block).setBlockFormat(format);
        }
        if (block.length() > kLongestPiece) {
            cutIntoPieces(block);
        }
    }
    cursor.endEditBlock();
    setTextCursor(cursor);
    ensureCursorVisible();
}

// Qt gives the selection's text one character for every place in the document, a block's end as
// a line break: those that only end a piece are left out.
QMimeData* PlainTextBox::createMimeDataFromSelection() const {
    const QTextCursor selection = textCursor();
    const int start = selection.selectionStart();
    QString text = selection.selection().toPlainText();
    QTextBlock block = document()->findBlock(selection.selectionEnd());
    for (; block.isValid() && block.position() > start; block = block.previous()) {
        if (continues(block)) {
            text.remove(block.position() - 1 - start, 1);
        }
    }
    auto* data = new QMimeData;
    data->setText(text);
    return data;
}

// A line Enter starts takes the format of the one it was started in, which may be a piece.
void PlainTextBox::keyPressEvent(QKeyEvent* event) {
    QPlainTextEdit::keyPressEvent(event);
    QTextCursor cursor = textCursor();
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->isAccepted() &&
        cursor.atBlockStart() && continues(cursor.block())) {
        QTextBlockFormat format = cursor.blockFormat();
        format.clearProperty(kContinues);
        cursor.joinPreviousEditBlock();
        cursor.setBlockFormat(format);
        cursor.endEditBlock();
    }
}
