// SPDX-License-Identifier: MIT
#include "app/helpcommands.h"

#include "app/helpwindow.h"
#include "app/menuitems.h"
#include "app/qorabout.h"
#include "app/shortcutlist.h"
#include "app/toolpanels.h"
#include "app/userguide.h"

#include <QAction>
#include <QGroupBox>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

namespace qor {

// Builds the Help menu and opens the windows behind it. The about box is made here, hidden, while
// the guide and the list of keys are made on first use and then kept; all three are children of
// the main window and are deleted with it. createMenu() connects the items to the member
// functions, and the tool box item carries a check mark that follows the panel's state.
HelpCommands::HelpCommands(QWidget& window, ToolPanels& panels)
    : QObject(&window), window_(window), panels_(panels) {
    about_ = new TForm2(&window);
    about_->hide();
}

void HelpCommands::createMenu(QMenuBar* bar) {
    const auto on = [this](QAction* item, void (HelpCommands::*handler)()) {
        connect(item, &QAction::triggered, this, handler);
    };
    QMenu* help = add_menu(bar, "Help1", QStringLiteral("&Help"));
    on(add_item(help, "About1", QStringLiteral("&About...")), &HelpCommands::showAbout);
    old_toolbox_ = add_item(help, "OldToolbox", QStringLiteral("&Old Toolbox..."));
    old_toolbox_->setCheckable(true);
    on(old_toolbox_, &HelpCommands::toggleOldToolBox);
    add_separator(help, "N5");
    QAction* guide = add_item(help, "UserGuide1", QStringLiteral("&User Guide"));
    guide->setShortcut(QKeySequence::HelpContents);
    on(guide, &HelpCommands::showUserGuide);
    on(add_item(help, "KeyboardShortcuts1", QStringLiteral("&Keyboard Shortcuts")),
       &HelpCommands::showKeyboardShortcuts);
}

void HelpCommands::showAbout() {
    about_->show();
    about_->raise();
    about_->activateWindow();
}

void HelpCommands::hideAbout() {
    about_->hide();
}

void HelpCommands::showUserGuide() {
    // The guide's text is set once, when its window is made, unlike the list of keys, which is
    // filled at each call.
    if (!guide_window_) {
        guide_window_ = new HelpWindow(QStringLiteral("UserGuide"),
                                       QStringLiteral("Skarnhold Map Editor User Guide"), &window_);
        guide_window_->setMarkdown(user_guide_markdown());
    }
    guide_window_->present();
}

void HelpCommands::showKeyboardShortcuts() {
    if (!shortcuts_window_) {
        shortcuts_window_ =
            new HelpWindow(QStringLiteral("KeyboardShortcuts"),
                           QStringLiteral("Skarnhold Map Editor Keyboard Shortcuts"), &window_);
        shortcuts_window_->resize(520, 640);
    }
    // Read the keys again each time: the menus may have changed since.
    shortcuts_window_->setHtml(shortcuts_html(keyboard_shortcuts(window_), map_gestures()));
    shortcuts_window_->present();
}

// The panel's own state decides, not the item's check mark: a click has already flipped the mark,
// and the panel may have been hidden by other means. Setting the mark afterwards brings the two
// together again.
void HelpCommands::toggleOldToolBox() {
    const bool show = panels_.toolBox()->isHidden();
    panels_.setToolBoxShown(show);
    // Null until createMenu() has run.
    if (old_toolbox_)
        old_toolbox_->setChecked(show);
}

} // namespace qor
