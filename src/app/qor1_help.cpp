// SPDX-License-Identifier: MIT
// Help > User Guide and Help > Keyboard Shortcuts: two modeless windows.
#include "app/qor1.h"

#include "app/helpwindow.h"
#include "app/shortcutlist.h"
#include "app/userguide.h"

namespace qor {

void TForm1::UserGuide1Click() {
    if (!guide_window_) {
        guide_window_ = new HelpWindow(QStringLiteral("UserGuide"),
                                       QStringLiteral("Skarnhold Map Editor User Guide"), this);
        guide_window_->setMarkdown(user_guide_markdown());
    }
    guide_window_->present();
}

void TForm1::KeyboardShortcuts1Click() {
    if (!shortcuts_window_) {
        shortcuts_window_ =
            new HelpWindow(QStringLiteral("KeyboardShortcuts"),
                           QStringLiteral("Skarnhold Map Editor Keyboard Shortcuts"), this);
        shortcuts_window_->resize(480, 560);
    }
    // Read the keys again each time: the menus may have changed since.
    shortcuts_window_->setHtml(shortcuts_html(keyboard_shortcuts(*this)));
    shortcuts_window_->present();
}

} // namespace qor
