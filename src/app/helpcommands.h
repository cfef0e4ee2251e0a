// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

class QAction;
class QMenuBar;
class QWidget;

namespace qor {

class HelpWindow;
class TForm2;
class ToolPanels;

/// The Help menu: the about box, the old tool box, the user guide and the list of keys
/// and gestures. The windows are made the first time they are asked for and come back
/// when asked again.
class HelpCommands final : public QObject {
    Q_OBJECT
public:
    /// `window` is the main window (its keys are listed); `panels` holds the tool box.
    HelpCommands(QWidget& window, ToolPanels& panels);

    /// Adds the Help menu to `bar`.
    void createMenu(QMenuBar* bar);

    void showAbout();
    /// Hides the about box (the main window closes).
    void hideAbout();
    void showUserGuide();
    /// Help > Keyboard Shortcuts: the keys of the menus as they are now, and the
    /// gestures on the map.
    void showKeyboardShortcuts();
    void toggleOldToolBox();

private:
    QWidget& window_;
    ToolPanels& panels_;
    TForm2* about_ = nullptr;
    HelpWindow* guide_window_ = nullptr;
    HelpWindow* shortcuts_window_ = nullptr;
    QAction* old_toolbox_ = nullptr;
};

} // namespace qor
