// SPDX-License-Identifier: MIT
#include "app/texteditor.h"

#include <QKeyEvent>

namespace qor {

// A frameless-looking edit is avoided by a plain box, and the widget stays hidden until open()
// fills it and takes the focus. Escape, Enter and a lost focus all end in finish(), which closes
// the editor and emits one signal with the outcome, while dismiss() closes it silently. The open_
// flag ties these together: whichever path closes the editor clears it first, so a later one finds
// nothing to do.
TextEditor::TextEditor(QWidget* parent) : QPlainTextEdit(parent) {
    setObjectName(QStringLiteral("TextEditor"));
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(true);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    hide();
}

void TextEditor::open(const QString& words) {
    open_ = true;
    setPlainText(words);
    selectAll();
    show();
    raise();
    setFocus(Qt::OtherFocusReason);
}

void TextEditor::dismiss() {
    open_ = false;
    hide();
}

void TextEditor::finish(bool keep) {
    if (!open_)
        return;
    // Cleared before hide(), because hiding a focused widget takes its focus away and
    // focusOutEvent() would call back in here and commit, even after Escape.
    open_ = false;
    const QString words = toPlainText();
    hide();
    if (keep)
        emit committed(words);
    else
        emit cancelled();
}

bool TextEditor::event(QEvent* event) {
    // The keys the window uses as shortcuts go to the editor while it is open.
    if (event->type() == QEvent::ShortcutOverride && open_) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape || key->key() == Qt::Key_Return ||
            key->key() == Qt::Key_Enter || key->key() == Qt::Key_Delete || !key->text().isEmpty()) {
            // Accepting a ShortcutOverride makes Qt deliver the key as an ordinary key press
            // instead of triggering the shortcut.
            event->accept();
            return true;
        }
    }
    return QPlainTextEdit::event(event);
}

void TextEditor::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Escape:
        finish(false);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (event->modifiers().testFlag(Qt::ShiftModifier)) {
            insertPlainText(QStringLiteral("\n"));
            return;
        }
        finish(true);
        return;
    default:
        QPlainTextEdit::keyPressEvent(event);
    }
}

void TextEditor::focusOutEvent(QFocusEvent* event) {
    QPlainTextEdit::focusOutEvent(event);
    // A popup (the context menu) takes the focus for a while: the edit goes on.
    if (event->reason() != Qt::PopupFocusReason)
        finish(true);
}

} // namespace qor
