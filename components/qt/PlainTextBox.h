#pragma once

// The Qt widget of a text box. Qt lays out a whole line again after every change in it, in time
// that grows with its length: a pasted line of a few megabytes made every later key take
// seconds. So a paste keeps its lines in pieces of a bounded length, each piece after the first
// a block of the document marked as continuing the one before it, and what leaves the box, by
// copying, cutting or dragging, is the text without those breaks. Wrapping shows a piece's end as
// the end of a line; a screen reader reads it as one.
//
// Qt 6.4's own paste dereferences what an empty clipboard gives it and crashes, so the box takes
// from a paste, a drop or a middle click only what is text, and does nothing for the rest. Qt's
// paste also brings the cursor into view, which only the paste key does again on its own: so every
// way of pasting shows the pasted end here. A pasted text may hold NUL characters, which no text
// box of Windows or of a browser keeps, and past the first of which a screen reader reads nothing
// of the box: a paste leaves them out.

#include <QPlainTextEdit>

class PlainTextBox : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    QMimeData* createMimeDataFromSelection() const override;
    void keyPressEvent(QKeyEvent* event) override;
};
