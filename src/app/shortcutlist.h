// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <vector>

class QKeySequence;
class QWidget;

namespace qor {

/// One key of the window and what it does.
struct ShortcutEntry {
    QString command; ///< "File > Open", "Help > User Guide"
    QString keys;    ///< "Ctrl+O"; several keys are joined by ", "
};

/// Every key of `window`, read from its actions so that the list follows the menus:
/// first the menu bar's items in menu order, each named by its menu path, then actions
/// and shortcuts outside the menus. Items without a key are left out. Keys are written
/// as the platform writes them ("Ctrl+Z"). An item given a standard key of the platform
/// (QKeySequence::Undo) shows only its first key, not the aliases the platform adds
/// ("F14", "Alt+Backspace"), and keys a common keyboard lacks (F13 and above, the Undo
/// and Copy keys) are never listed.
std::vector<ShortcutEntry> keyboard_shortcuts(const QWidget& window);

/// What the mouse and the keys do on the map itself, outside the menus: painting,
/// filling, picking, panning, scrolling, zooming, selecting and pasting.
std::vector<ShortcutEntry> map_gestures();

/// The keys of `keys` and `gestures` as an HTML page with a two-column table each.
QString shortcuts_html(const std::vector<ShortcutEntry>& keys,
                       const std::vector<ShortcutEntry>& gestures = {});

/// Whether `key` is listed: a key of a common keyboard (letters, digits, F1 to F12,
/// the editing and arrow keys) with any modifiers.
bool listed_key(const QKeySequence& key);

/// A menu caption as a command name: "&Open..." becomes "Open", "Save &As..." "Save As".
QString command_name(const QString& caption);

} // namespace qor
