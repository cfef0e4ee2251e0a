// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>

class QTextBrowser;

namespace qor {

/// A modeless window that shows one help text (the user guide, the keyboard shortcuts)
/// in a text browser; links to web pages open in the desktop's browser. "Close" hides
/// it, so that it can be shown again where it was.
class HelpWindow final : public QDialog {
    Q_OBJECT
public:
    HelpWindow(const QString& object_name, const QString& title, QWidget* parent = nullptr);

    /// Replaces the text with Markdown.
    void setMarkdown(const QString& markdown);
    /// Replaces the text with HTML.
    void setHtml(const QString& html);
    /// Shows the window, or brings it to the front when it is shown already.
    void present();

    QTextBrowser* browser() const { return browser_; }

private:
    QTextBrowser* browser_ = nullptr;
};

} // namespace qor
