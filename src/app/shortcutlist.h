// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <vector>

class QWidget;

namespace qor {

/// One key of the window and what it does.
struct ShortcutEntry {
    QString command; ///< "File > Open", "Help > User Guide"
    QString keys;    ///< "Ctrl+O"; several keys are joined by ", "
};

/// Every key of `window`, read from its actions so that the list follows the menus:
/// first the menu bar's items in menu order, each named by its menu path, then actions
/// and shortcuts outside the menus. Items without a key are left out.
std::vector<ShortcutEntry> keyboard_shortcuts(const QWidget& window);

/// The list as an HTML page with a two-column table.
QString shortcuts_html(const std::vector<ShortcutEntry>& entries);

/// A menu caption as a command name: "&Open..." becomes "Open", "Save &As..." "Save As".
QString command_name(const QString& caption);

} // namespace qor
