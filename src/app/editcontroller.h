// SPDX-License-Identifier: MIT
#pragma once

#include "edit/hexblock.h"
#include "edit/mapresize.h"

#include <QObject>
#include <QString>

class QAction;
class QMenu;
class QMenuBar;
class QStatusBar;

namespace qor {

class DialogProvider;
class MapDocument;
class ToolManager;

/// The commands of the Edit menu and those of the Map menu that change the map as a
/// whole: undo and redo (each item naming its step), cut, copy, paste and delete on the
/// system clipboard, select all, the turns, crop to the selection and resize. Items are
/// enabled only where they can act. Hexes travel on the clipboard as text of our own
/// type, with a picture for other programs.
class EditController final : public QObject {
    Q_OBJECT
public:
    EditController(MapDocument& document, ToolManager& tools, DialogProvider& dialogs,
                   QStatusBar* status, QObject* parent = nullptr);

    /// Adds the Edit menu to `bar`.
    void createEditMenu(QMenuBar* bar);
    /// Adds Crop to Selection to the Map menu, right after its Resize item.
    void addMapItems(QMenu* map, QAction* resize);

    void undo();
    void redo();
    void cut();
    void copy();
    /// Reads the block on the clipboard and shows it under the pointer; a press places it.
    void paste();
    /// Deletes the selected texts while the Text tool has some, else the selected hexes.
    void deleteSelection();
    void selectAll();
    /// Turns the paste preview while one is shown, else the selected hexes in place.
    void turn(BlockTransform t);
    void cropToSelection();
    /// Map > Resize...: asks for the columns and rows to add or remove on each side,
    /// confirms before removing hexes that hold anything, then resizes in one step.
    void resize();
    /// Applies the margins to the map as one step named `step` ("Resize Map", "Crop to
    /// Selection"), after asking when hexes that hold anything would go. Returns whether
    /// the map changed; refused margins show their error.
    bool resizeMapBy(const MapMargins& margins, const QString& step);

    /// Enables the items that can act now.
    void updateActions();

private:
    bool canTransform(BlockTransform t) const;
    bool clipboardHasBlock() const;
    bool textsSelected() const;
    void copySelection();
    QAction* action(const char* name) const;

    MapDocument& document_;
    ToolManager& tools_;
    DialogProvider& dialogs_;
    QStatusBar* status_;
    QMenu* edit_menu_ = nullptr;
    QMenu* map_menu_ = nullptr;
};

} // namespace qor
