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

/// Whether `keys` are all the bindings of one of the platform's standard keys (as an
/// action given QKeySequence::Undo has them).
bool standard_bindings(const QList<QKeySequence>& keys) {
    // A list of one key or none would be cut to itself, so the search through the standard keys is
    // skipped.
    if (keys.size() < 2)
        return false;
    // The whole lists are compared, order included, so an action whose own keys merely contain a
    // standard one keeps them all.
    for (int k = QKeySequence::HelpContents; k <= QKeySequence::Cancel; ++k)
        if (QKeySequence::keyBindings(QKeySequence::StandardKey(k)) == keys)
            return true;
    return false;
}

// The result is empty when no key of the list passes listed_key; both passes of keyboard_shortcuts
// take that as a command without a key and leave it out.
QString keys_text(QList<QKeySequence> keys) {
    // A standard key is shown as its platform's first key: the others are the platform's
    // aliases ("Ctrl+Z" for Undo, not "Ctrl+Z, F14" or "Ctrl+Z, Alt+Backspace").
    if (standard_bindings(keys))
        keys = keys.mid(0, 1);
    QStringList parts;
    for (const QKeySequence& key : keys)
        if (listed_key(key))
            parts << key.toString(QKeySequence::NativeText);
    return parts.join(QStringLiteral(", "));
}

/// A modifier as the platform writes it in front of a key ("Ctrl+", "Shift+").
QString modifier_text(Qt::KeyboardModifier modifier) {
    // The modifier is written together with the letter A and the letter is then cut off: "Ctrl+A"
    // becomes "Ctrl+". This keeps whatever separator the platform puts between the two, or none.
    QString text =
        QKeySequence(QKeyCombination(modifier, Qt::Key_A)).toString(QKeySequence::NativeText);
    text.chop(1);
    return text;
}

// `heading` and `what` go into the page as they stand, so they must be valid HTML already; only
// the text of the entries is escaped.
QString table_html(const QString& heading, const QString& what,
                   const std::vector<ShortcutEntry>& entries) {
    QString html = QStringLiteral("<h3>%1</h3>\n<table cellpadding=\"3\">\n"
                                  "<tr><th align=\"left\">%2</th>"
                                  "<th align=\"left\">Keys</th></tr>\n")
                       .arg(heading, what);
    // Both values go into one arg call, which replaces the placeholders in a single pass: a
    // command whose name contains "%2" is not filled in a second time.
    for (const ShortcutEntry& e : entries)
        html += QStringLiteral("<tr><td>%1</td><td><b>%2</b></td></tr>\n")
                    .arg(e.command.toHtmlEscaped(), e.keys.toHtmlEscaped());
    return html + QStringLiteral("</table>\n");
}

/// Walks one menu depth first, naming each item by its path from the menu bar.
void collect_menu(const QMenu& menu, const QString& path, std::vector<ShortcutEntry>& entries,
                  QSet<const QAction*>& seen) {
    for (const QAction* item : menu.actions()) {
        // Every item is noted before the tests below can skip it, so keyboard_shortcuts does not
        // meet separators, submenu titles or items without a key again in its second pass.
        seen.insert(item);
        if (item->isSeparator())
            continue;
        // With the path "File", the item "&Open..." is named "File > Open"; for a submenu this
        // name becomes the path of the items in it.
        const QString name = path + QStringLiteral(" > ") + command_name(item->text());
        if (const QMenu* sub = item->menu()) {
            collect_menu(*sub, name, entries, seen);
            continue;
        }
        if (const QString keys = keys_text(item->shortcuts()); !keys.isEmpty())
            entries.push_back({name, keys});
    }
}

} // namespace

bool listed_key(const QKeySequence& key) {
    if (key.isEmpty())
        return false;
    // A sequence may hold several key presses in a row, and one unlisted press rules out the whole
    // sequence. The test goes by Qt's key codes: characters, editing keys, arrows and F1 to F12
    // lie below F13, the special keys of media keyboards above it. Key_unknown lies above it too
    // and is let through by name.
    for (int i = 0; i < key.count(); ++i)
        if (key[i].key() >= Qt::Key_F13 && key[i].key() != Qt::Key_unknown)
            return false;
    return true;
}

// This list is fixed text, not read from the window as keyboard_shortcuts does it: when the map's
// handling of mouse or keys changes, the entry here must be changed by hand.
std::vector<ShortcutEntry> map_gestures() {
    // These texts already end in the platform's separator, so the gesture word follows directly:
    // "Shift+" and "click" give "Shift+click".
    const QString ctrl = modifier_text(Qt::ControlModifier);
    const QString shift = modifier_text(Qt::ShiftModifier);
    const QString alt = modifier_text(Qt::AltModifier);
    return {
        {QStringLiteral("Apply the tool to a hex (raise ground, paint, place, link)"),
         QStringLiteral("Click")},
        {QStringLiteral("The tool's other way (lower ground, remove the feature)"),
         QStringLiteral("Right click")},
        {QStringLiteral("Apply the tool to every hex the pointer crosses"), QStringLiteral("Drag")},
        {QStringLiteral("Fill: the tool on the whole region of the hex's ground and level"),
         shift + QStringLiteral("click")},
        {QStringLiteral("Take the hex's ground as the tool"), alt + QStringLiteral("click")},
        {QStringLiteral("Take the hex's feature as the tool"), alt + QStringLiteral("right click")},
        {QStringLiteral("Move the map with the pointer"), QStringLiteral("Space+drag")},
        {QStringLiteral("Move the view one hex"),
         QStringLiteral("Left, Right, Up, Down (arrow keys)")},
        {QStringLiteral("Move the view one screen up or down"),
         QStringLiteral("Page Up, Page Down")},
        {QStringLiteral("Go to the map's top-left corner"), QStringLiteral("Home")},
        {QStringLiteral("Go to the map's bottom-right corner"), QStringLiteral("End")},
        {QStringLiteral("Scroll up and down"), QStringLiteral("Mouse wheel")},
        {QStringLiteral("Scroll sideways"), shift + QStringLiteral("mouse wheel")},
        {QStringLiteral("Zoom in or out around the pointer"), ctrl + QStringLiteral("mouse wheel")},
        {QStringLiteral("Selection tool: select the rectangle of hexes dragged over"),
         QStringLiteral("Drag")},
        {QStringLiteral("Selection tool: add a rectangle"), shift + QStringLiteral("drag")},
        {QStringLiteral("Selection tool: take a rectangle away"), ctrl + QStringLiteral("drag")},
        {QStringLiteral("Paste: place the hexes under the pointer"), QStringLiteral("Click")},
        {QStringLiteral("Paste: cancel"), QStringLiteral("Right or middle click, Esc")},
    };
}

QString command_name(const QString& caption) {
    QString name = caption;
    // "&&" stands for a real ampersand; a single "&" marks the access key.
    name.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    // The order matters: real ampersands are parked as a control character while the access-key
    // marks are removed, then put back. "Cut && &Paste" passes through "Cut \x01 Paste" and ends
    // as "Cut & Paste".
    name.remove(u'&');
    name.replace(u'\x01', u'&');
    if (name.endsWith(QStringLiteral("...")))
        name.chop(3);
    // Trimming comes after the dots are cut, so a caption with a space before them leaves none at
    // the end.
    return name.trimmed();
}

std::vector<ShortcutEntry> keyboard_shortcuts(const QWidget& window) {
    std::vector<ShortcutEntry> entries;
    QSet<const QAction*> seen;
    // Without a menu bar this pass adds nothing and `seen` stays empty; the two searches below
    // then find the keys alone.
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
        // findChildren searches the whole tree below the window, so it also returns actions that
        // the menus have listed; without `seen` these would appear twice, the second time without
        // their path. Actions that only open a menu are no commands.
        if (seen.contains(action) || action->menu())
            continue;
        if (const QString keys = keys_text(action->shortcuts()); !keys.isEmpty())
            entries.push_back({command_name(action->text()), keys});
    }
    for (const QShortcut* shortcut : window.findChildren<QShortcut*>()) {
        const QString keys = keys_text(shortcut->keys());
        if (keys.isEmpty())
            continue;
        // A QShortcut has no caption, so its What's This text serves as the name and the object
        // name stands in when that is empty. A new stand-alone shortcut should therefore set one
        // of them to something readable.
        const QString name =
            shortcut->whatsThis().isEmpty() ? shortcut->objectName() : shortcut->whatsThis();
        entries.push_back({name, keys});
    }
    return entries;
}

QString shortcuts_html(const std::vector<ShortcutEntry>& keys,
                       const std::vector<ShortcutEntry>& gestures) {
    QString html = QStringLiteral("<h2>Keyboard Shortcuts</h2>\n") +
                   table_html(QStringLiteral("Menus and keys"), QStringLiteral("Command"), keys);
    // The table of keys is written even when it has no rows, while the table of gestures and its
    // heading are left out when there are none.
    if (!gestures.empty())
        html += table_html(QStringLiteral("On the map"), QStringLiteral("What it does"), gestures);
    html += QStringLiteral("<p>Alt with the underlined letter of a menu opens it. The keys on "
                           "the map work while the map has the keyboard focus (click it "
                           "first when another part of the window has it).</p>\n");
    return html;
}

} // namespace qor
