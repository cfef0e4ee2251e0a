// SPDX-License-Identifier: MIT
#pragma once

#include "edit/hexselection.h"
#include "edit/roadline.h"
#include "model/hexmap.h"
#include "model/maplook.h"
#include "tileset/tileset.h"

#include <QObject>
#include <QString>
#include <QUndoStack>

#include <memory>
#include <vector>

namespace qor {

/// How the view draws hexes that changed.
enum class HexRedraw {
    /// As a full redraw of the view shows them (strokes, fills, undo, redo, pastes).
    AsComposed,
    /// Each hex drawn again over its neighbours in the order given, as a single click
    /// draws the hex it changed and then its neighbours.
    AsClicked,
};

/// One open map and everything that belongs to it: the hexes, the tileset they are drawn
/// from (shared, never changed), the look they are drawn in, the history of changes, the
/// file, the road line being drawn and the selected hexes. Views, panels, tools and the
/// window follow its signals; nothing else holds a copy of any of it.
///
/// The map changes only through the edit layer: a command or a tool changes the hexes
/// with mutableMap(), then pushes its step (push()) or announces the hexes it wrote
/// (announceHexes()). Whether the map is saved is decided here alone: it is when the
/// history stands at the step that was last saved.
class MapDocument final : public QObject {
    Q_OBJECT
public:
    explicit MapDocument(QObject* parent = nullptr);
    ~MapDocument() override;

    // The map.
    const HexMap& map() const { return map_; }
    /// The map for the edit layer's commands and tools to change; what they change they
    /// announce, through push() or announceHexes().
    HexMap& mutableMap() { return map_; }
    bool hasMap() const { return !map_.empty(); }

    // The tileset.
    const Tileset& tiles() const { return *tiles_; }
    const std::shared_ptr<const Tileset>& sharedTiles() const { return tiles_; }
    /// The tileset loaded for this editor; the map is drawn from it from now on.
    void setTiles(std::shared_ptr<const Tileset> tiles);
    /// Whether a tileset loaded: tools are offered only then.
    bool hasTiles() const { return tiles_loaded_; }

    // The look.
    const MapLook& look() const { return look_; }
    /// Sets the look; lookChanged() follows, and every picture of the map is composed
    /// again (also for the same look: a cancelled font dialog redraws too).
    void setLook(const MapLook& look);

    // The history.
    QUndoStack& undoStack() { return undo_; }
    const QUndoStack& undoStack() const { return undo_; }
    /// Pushes a step whose change is already on the map: the hexes it changed are
    /// announced first (as composed), then it goes onto the history (where it may merge
    /// into the step before it). A null step changes nothing.
    void push(QUndoCommand* step, const std::vector<HexCoord>& changed);
    /// Takes back the last step, or does the next one again.
    void undo();
    void redo();

    // Saved or not.
    /// The map differs from what was last saved (or read).
    bool isModified() const { return !undo_.isClean(); }
    /// The map as it stands is on disk now.
    void markSaved();
    /// The map differs from its file whatever is undone or redone (a map read with
    /// changes, a recovered copy).
    void markUnsaved();

    // Files.
    /// Where File > Save writes; empty: Save asks for a name.
    const QString& saveName() const { return save_name_; }
    void setSaveName(const QString& name) { save_name_ = name; }
    /// The absolute path of the file the map was read from or last saved to; empty for a
    /// map that has never been on disk.
    const QString& filePath() const { return file_path_; }
    void setFilePath(const QString& path);
    /// The tileset folder the map file names (its folder line), written back on save.
    const QString& tilesetFolder() const { return tileset_folder_; }
    void setTilesetFolder(const QString& folder) { tileset_folder_ = folder; }
    /// A file the map was read from with changes, whose replacement asks first; empty
    /// when there is none.
    const QString& changedOriginal() const { return changed_original_; }
    void setChangedOriginal(const QString& path) { changed_original_ = path; }

    // Replacing the map as a whole.
    /// A blank map of cols by rows: fresh history, saved, no file.
    void newMap(int cols, int rows);
    /// A map read from `path` whose folder line is `tileset_folder`: fresh history,
    /// saved, nothing selected.
    void openMap(HexMap map, const QString& tileset_folder, const QString& path);
    /// Replaces the hexes within the history (a resize or a crop, or the undo of one):
    /// hex (c, r) before is hex (c + columns, r + rows) now.
    void replaceMap(HexMap map, const RoadLine& road, int columns, int rows);

    // The road line.
    const RoadLine& roadLine() const { return road_; }
    /// Sets the road line (the commands that draw and take back roads).
    void setRoadLine(const RoadLine& road);
    /// Ends the road or river line: the next road click starts a new one.
    void endRoadLine() { setRoadLine({}); }

    // The selection.
    /// The selected hexes, always of a map of the current size.
    const HexSelection& selection() const { return selection_; }
    void setSelection(const HexSelection& selection);
    void clearSelection();

    /// Hexes changed on the map outside a pushed step (the first part of a stroke, an
    /// undo): the views redraw them as `how` says.
    void announceHexes(const std::vector<HexCoord>& hexes, HexRedraw how);
    /// The map's texts changed (a text step done or undone, a text being dragged).
    void announceTexts() { emit textsChanged(); }

signals:
    /// Hexes of the map changed; the views draw them again as `how` says.
    void hexesChanged(const std::vector<HexCoord>& hexes, HexRedraw how);
    /// The map's texts changed: the views paint them again.
    void textsChanged();
    /// The map was replaced as a whole by a new or opened one: views go to its top-left.
    void mapReplaced();
    /// The map changed size within the history (resize, crop, or their undo): hex
    /// (c, r) before is hex (c + columns, r + rows) now, so a view can keep showing the
    /// same hexes.
    void mapResized(int columns, int rows);
    /// The map was edited: a step pushed, merged, undone or redone. The autosave and
    /// the status follow.
    void edited();
    /// The look changed: every picture of the map is composed anew.
    void lookChanged();
    /// The map became saved or unsaved.
    void modifiedChanged(bool modified);
    /// The selection changed.
    void selectionChanged();
    /// The road line changed (its last hex is marked in the view).
    void roadLineChanged();
    /// The file the map belongs to changed (opened, saved under a name, new).
    void filePathChanged();

private:
    void startHistory();
    void fitSelection();

    HexMap map_;
    std::shared_ptr<const Tileset> tiles_;
    bool tiles_loaded_ = false;
    MapLook look_;
    QUndoStack undo_;
    QString save_name_;
    QString file_path_;
    QString tileset_folder_;
    QString changed_original_;
    RoadLine road_;
    HexSelection selection_;
};

} // namespace qor
