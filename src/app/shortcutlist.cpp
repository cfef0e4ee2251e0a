// SPDX-License-Identifier: MIT
#include "app/shortcutlist.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QShortcut>
#include <QWidget>

namespace qor {

namespace {

// Collects the keys of a window in three passes: the menu tree, then the other actions, then the
// QShortcut objects. The menu pass must come first, since it fills the set of seen actions that
// the second pass skips; otherwise menu items would be listed twice. In each pass an empty key
// text drops the entry. shortcuts_html() formats the finished entries without looking at the
// window again.
QString keys_text(const QList<QKeySequence>& keys) {
    QStringList parts;
    for (const QKeySequence& key : keys)
        if (!key.isEmpty())
            parts << key.toString(QKeySequence::NativeText);
    return parts.join(QStringLiteral(", "));
}

/// Walks one menu depth first, naming each item by its path from the menu bar.
void collect_menu(const QMenu& menu, const QString& path, std::vector<ShortcutEntry>& entries,
                  QSet<const QAction*>& seen) {
    for (const QAction* item : menu.actions()) {
        // Recorded before any test, so that separators, submenu titles and items without keys also
        // count as seen.
        seen.insert(item);
        if (item->isSeparator())
            continue;
        const QString name = path + QStringLiteral(" > ") + command_name(item->text());
        // An action that opens a submenu gets no entry; its name only lengthens the path of the
        // items below it.
        if (const QMenu* sub = item->menu()) {
            collect_menu(*sub, name, entries, seen);
            continue;
        }
        if (const QString keys = keys_text(item->shortcuts()); !keys.isEmpty())
            entries.push_back({name, keys});
    }
}

} // namespace

QString command_name(const QString& caption) {
    QString name = caption;
    // "&&" stands for a real ampersand; a single "&" marks the access key.
    name.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    // Real ampersands are hidden behind the placeholder by now, so only access key marks go: "Save
    // && E&xit..." ends as "Save & Exit". Without the placeholder both kinds would be lost.
    name.remove(u'&');
    name.replace(u'\x01', u'&');
    if (name.endsWith(QStringLiteral("...")))
        name.chop(3);
    return name.trimmed();
}

std::vector<ShortcutEntry> keyboard_shortcuts(const QWidget& window) {
    std::vector<ShortcutEntry> entries;
    QSet<const QAction*> seen;
    // Without a menu bar the set stays empty and the later passes do all the work.
    if (const QMenuBar* bar = window.findChild<QMenuBar*>()) {
        for (const QAction* top : bar->actions()) {
            seen.insert(top);
            if (const QMenu* menu = top->menu())
                collect_menu(*menu, command_name(top->text()), entries, seen);
        }
    }
    // Keys that live outside the menus: actions added to the window or a view, and
    // stand-alone shortcuts.
    for (const QAction* action : window.findChildren<QAction*>()) {
        // The search reaches all descendants, including the title actions of menus that are not in
        // the bar; those open a menu and are not commands.
        if (seen.contains(action) || action->menu())
            continue;
        if (const QString keys = keys_text(action->shortcuts()); !keys.isEmpty())
            entries.push_back({command_name(action->text()), keys});
    }
    for (const QShortcut* shortcut : window.findChildren<QShortcut*>()) {
        const QString keys = keys_text(shortcut->keys());
        if (keys.isEmpty())
            continue;
        // A QShortcut has no caption, so its help text serves as the command name, with the object
        // name as the fallback.
        const QString name =
            shortcut->whatsThis().isEmpty() ? shortcut->objectName() : shortcut->whatsThis();
        entries.push_back({name, keys});
    }
    return entries;
}

QString shortcuts_html(const std::vector<ShortcutEntry>& entries) {
    QString html = QStringLiteral("<h2>Keyboard Shortcuts</h2>\n"
                                  "<table cellpadding=\"3\">\n"
                                  "<tr><th align=\"left\">Command</th>"
                                  "<th align=\"left\">Keys</th></tr>\n");
    // Escaping keeps characters such as & and < in a name or key from being read as markup. Both
    // texts go into one arg() call, so a "%2" inside a command name is not taken for the place of
    // the keys.
    for (const ShortcutEntry& e : entries)
        html += QStringLiteral("<tr><td>%1</td><td><b>%2</b></td></tr>\n")
                    .arg(e.command.toHtmlEscaped(), e.keys.toHtmlEscaped());
    html += QStringLiteral("</table>\n<p>Alt with the underlined letter of a menu opens it.</p>\n");
    return html;
}

} // namespace qor
