// SPDX-License-Identifier: MIT
// The main menu: every item under its component name, with its caption, accelerator,
// enabled state and check mark.
#include "app/qor1.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace qor {

namespace {

// Builds the window's menu bar and ties its items to the handlers of TForm1. Each item gets an
// object name as it is made, and that name is the only link between the two halves: createMenu
// builds the items, then connectMenu finds them again by name. createMenu must therefore run
// first, and a name changed in one place has to change in the other. Menus and items appear in the
// order of the calls that add them.
QMenu* top_menu(QMenuBar* bar, const char* name, const QString& caption) {
    QMenu* menu = bar->addMenu(caption);
    menu->setObjectName(QString::fromLatin1(name));
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    return menu;
}

// Even when enabled, a separator cannot be chosen; the flag only sets the state of its action.
void add_separator(QMenu* menu, const char* name, bool enabled = true) {
    QAction* separator = menu->addSeparator();
    separator->setObjectName(QString::fromLatin1(name));
    separator->setEnabled(enabled);
}

} // namespace

QAction* TForm1::addItem(QMenu* menu, const char* name, const QString& caption) {
    QAction* item = menu->addAction(caption);
    item->setObjectName(QString::fromLatin1(name));
    return item;
}

QMenu* TForm1::addSubMenu(QMenu* parent, const char* name, const QString& caption) {
    QMenu* menu = parent->addMenu(caption);
    menu->setObjectName(QString::fromLatin1(name));
    // The menu and its action share one name. A search by type still tells them apart, so
    // action("Print1") gives the entry in the parent menu, not the QMenu.
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    return menu;
}

// Searches all descendants of the window, so items in nested submenus are found too. An unknown
// name gives nullptr; names must be unique among actions, or the wrong one may be returned.
QAction* TForm1::action(const char* name) const {
    return findChild<QAction*>(QString::fromLatin1(name));
}

void TForm1::createMenu() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));

    QMenu* file = top_menu(bar, "File1", QStringLiteral("&File"));
    QMenu* new_menu = addSubMenu(file, "New1", QStringLiteral("&New"));
    addItem(new_menu, "A4SizedMap1", QStringLiteral("&A4 Sized Map"));
    addItem(new_menu, "VeskStandardMap1", QStringLiteral("&Vesk Standard Map"))
        ->setShortcut(QKeySequence::New);
    addItem(new_menu, "CustomSize1", QStringLiteral("&Custom Size..."));
    addItem(file, "Open1", QStringLiteral("&Open..."))->setShortcut(QKeySequence::Open);
    // Items are appended, so whatever this call adds to the File menu lands between Open and Save.
    createRecentFilesMenu(file);
    addItem(file, "Save1", QStringLiteral("&Save"))->setShortcut(QKeySequence::Save);
    addItem(file, "SaveAs1", QStringLiteral("Save &As..."))
        ->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+S")));
    add_separator(file, "N1", false);
    // Printing needs a map: the item is enabled while one is open (updatePrintMenu).
    QMenu* print = addSubMenu(file, "Print1", QStringLiteral("&Print..."));
    print->menuAction()->setEnabled(false);
    addItem(print, "Quick1", QStringLiteral("&Quick"));
    addItem(print, "Safe1", QStringLiteral("&Safe"));
    addItem(print, "SemiQuick1", QStringLiteral("Se&mi-Quick"));
    add_separator(file, "N4");
    addItem(file, "Exit1", QStringLiteral("E&xit"))
        ->setShortcut(QKeySequence(QStringLiteral("Ctrl+Q")));

    // Needs undo_stack_, so createEditing has to run before createMenu. Undo and Redo are
    // connected in there, not in connectMenu.
    createEditMenu(bar);

    QMenu* map = top_menu(bar, "Map1", QStringLiteral("&Map"));
    addItem(map, "Tileset1", QStringLiteral("&Tileset..."));
    addItem(map, "Export1", QStringLiteral("&Export..."))
        ->setShortcut(QKeySequence(QStringLiteral("Ctrl+E")));
    add_separator(map, "N6");
    addItem(map, "Resize1", QStringLiteral("&Resize..."));
    add_separator(map, "N2");
    addItem(map, "HexNumbering1", QStringLiteral("&Hex Numbering"))->setCheckable(true);
    addItem(map, "Font1", QStringLiteral("&Font..."));
    add_separator(map, "N3");
    // The accelerator letters differ within this menu: F and R belong to Font and Resize, so the
    // underwater items use U and O.
    addItem(map, "UnderwaterFeatures1", QStringLiteral("Underwater Feat&ures"))->setCheckable(true);
    addItem(map, "UnderwaterRoads1", QStringLiteral("Underwater R&oads"))->setCheckable(true);
    addItem(map, "WaterLevel1", QStringLiteral("&Water Level..."));

    createViewItems(createViewMenu(bar));

    QMenu* help = top_menu(bar, "Help1", QStringLiteral("&Help"));
    addItem(help, "About1", QStringLiteral("&About..."));
    addItem(help, "OldToolbox", QStringLiteral("&Old Toolbox..."))->setCheckable(true);
    add_separator(help, "N5");
    addItem(help, "UserGuide1", QStringLiteral("&User Guide"))
        ->setShortcut(QKeySequence::HelpContents);
    addItem(help, "KeyboardShortcuts1", QStringLiteral("&Keyboard Shortcuts"));

    createSelectionMenus();
}

void TForm1::connectMenu() {
    // The wrapper drops the checked flag of the signal and any result, such as the bool of
    // Save1Click. A misspelt name compiles but leaves its item dead, with only a warning from Qt
    // at run time. Calling connectMenu twice would run each handler twice per click.
    const auto on = [this](const char* name, auto handler) {
        connect(action(name), &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    };
    on("A4SizedMap1", &TForm1::A4SizedMap1Click);
    on("VeskStandardMap1", &TForm1::VeskStandardMap1Click);
    on("CustomSize1", &TForm1::CustomSize1Click);
    on("Open1", &TForm1::Open1Click);
    on("Save1", &TForm1::Save1Click);
    on("SaveAs1", &TForm1::SaveAs1Click);
    on("Exit1", &TForm1::Exit1Click);
    on("Tileset1", &TForm1::Tileset1Click);
    on("Export1", &TForm1::Export1Click);
    on("Resize1", &TForm1::Resize1Click);
    on("HexNumbering1", &TForm1::HexNumbering1Click);
    on("Font1", &TForm1::Font1Click);
    on("UnderwaterFeatures1", &TForm1::UnderwaterFeatures1Click);
    on("UnderwaterRoads1", &TForm1::UnderwaterRoads1Click);
    on("WaterLevel1", &TForm1::WaterLevel1Click);
    on("About1", &TForm1::About1Click);
    on("OldToolbox", &TForm1::OldToolboxClick);
    on("UserGuide1", &TForm1::UserGuide1Click);
    on("KeyboardShortcuts1", &TForm1::KeyboardShortcuts1Click);
    connectPrintMenu();
}

} // namespace qor
