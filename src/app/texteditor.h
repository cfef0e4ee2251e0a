// SPDX-License-Identifier: MIT
#pragma once

#include <QPlainTextEdit>

namespace qor {

/// The editor that opens over the map view where a text is placed or edited: Enter
/// keeps the words (committed()), Shift+Enter starts a new line, Escape gives up
/// (cancelled()); the editor losing the focus keeps the words too. While it is open it
/// takes the keys that are shortcuts elsewhere (T, S, Delete, Escape, Enter).
class TextEditor final : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TextEditor(QWidget* parent = nullptr);

    /// Opens with `words`, all of them selected, and the focus.
    void open(const QString& words);
    /// Closes without a signal.
    void dismiss();
    bool isOpen() const { return open_; }

signals:
    void committed(const QString& words);
    void cancelled();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void finish(bool keep);

    bool open_ = false;
};

} // namespace qor
