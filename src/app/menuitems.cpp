// SPDX-License-Identifier: MIT
#include "app/menuitems.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace qor {

namespace {

// Creates menus, sub-menus, items and separators, and gives each an object name so that code can
// find it with findChild() whatever its caption says. A menu's name goes on the QMenu and on its
// menuAction(), so its entry in the bar or parent menu can be looked up too.
QMenu* named(QMenu* menu, const char* name) {
    menu->setObjectName(QString::fromLatin1(name));
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    return menu;
}

} // namespace

QMenu* add_menu(QMenuBar* bar, const char* name, const QString& caption) {
    return named(bar->addMenu(caption), name);
}

QMenu* add_sub_menu(QMenu* parent, const char* name, const QString& caption) {
    return named(parent->addMenu(caption), name);
}

QAction* add_item(QMenu* menu, const char* name, const QString& caption) {
    QAction* item = menu->addAction(caption);
    item->setObjectName(QString::fromLatin1(name));
    return item;
}

QAction* add_separator(QMenu* menu, const char* name, bool enabled) {
    QAction* separator = menu->addSeparator();
    separator->setObjectName(QString::fromLatin1(name));
    separator->setEnabled(enabled);
    return separator;
}

} // namespace qor
