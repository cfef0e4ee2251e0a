// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class QAction;
class QMenu;
class QMenuBar;

namespace qor {

/// A menu of the menu bar, found by its object name `name` (its item too).
QMenu* add_menu(QMenuBar* bar, const char* name, const QString& caption);
/// A sub-menu of `parent`, named like a menu of the menu bar.
QMenu* add_sub_menu(QMenu* parent, const char* name, const QString& caption);
/// An item of `menu` named `name`.
QAction* add_item(QMenu* menu, const char* name, const QString& caption);
/// A separator of `menu` named `name`.
QAction* add_separator(QMenu* menu, const char* name, bool enabled = true);

} // namespace qor
