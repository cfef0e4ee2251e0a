// SPDX-License-Identifier: MIT
#include "app/helpwindow.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace qor {

// Builds one reusable text dialog, with a browser above a Close button. setMarkdown and setHtml
// each replace the whole text, so the last call decides what present shows.
HelpWindow::HelpWindow(const QString& object_name, const QString& title, QWidget* parent)
    : QDialog(parent) {
    setObjectName(object_name);
    setWindowTitle(title);
    setModal(false);
    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("HelpText"));
    browser_->setOpenExternalLinks(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::hide);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(browser_);
    layout->addWidget(buttons);
    resize(640, 560);
}

void HelpWindow::setMarkdown(const QString& markdown) {
    browser_->setMarkdown(markdown);
}

void HelpWindow::setHtml(const QString& html) {
    browser_->setHtml(html);
}

void HelpWindow::present() {
    show();
    // show does nothing for a window that is already visible; raise and activateWindow bring that
    // one to the front and give it the keys.
    raise();
    activateWindow();
}

} // namespace qor
