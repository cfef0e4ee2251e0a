// SPDX-License-Identifier: MIT
#include "edit/mapdocument.h"

#include "model/newmap.h"

#include <QFileInfo>

namespace qor {

MapDocument::MapDocument(QObject* parent)
    : QObject(parent), tiles_(std::make_shared<const Tileset>()) {
    setObjectName(QStringLiteral("MapDocument"));
    undo_.setObjectName(QStringLiteral("UndoStack"));
    connect(&undo_, &QUndoStack::cleanChanged, this,
            [this](bool clean) { emit modifiedChanged(!clean); });
}

MapDocument::~MapDocument() {
    // The history's last signals must not reach a document that is half gone.
    undo_.disconnect(this);
}

void MapDocument::setTiles(std::shared_ptr<const Tileset> tiles) {
    tiles_loaded_ = tiles != nullptr;
    tiles_ = tiles ? std::move(tiles) : std::make_shared<const Tileset>();
}

void MapDocument::setLook(const MapLook& look) {
    look_ = look;
    emit lookChanged();
}

void MapDocument::push(QUndoCommand* step, const std::vector<HexCoord>& changed) {
    if (!step)
        return;
    if (!changed.empty())
        emit hexesChanged(changed, HexRedraw::AsComposed);
    undo_.push(step);
    emit edited();
}

void MapDocument::undo() {
    if (!undo_.canUndo())
        return;
    undo_.undo();
    emit edited();
}

void MapDocument::redo() {
    if (!undo_.canRedo())
        return;
    undo_.redo();
    emit edited();
}

void MapDocument::markSaved() {
    undo_.setClean();
}

void MapDocument::markUnsaved() {
    undo_.resetClean();
}

void MapDocument::setFilePath(const QString& path) {
    file_path_ = path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
    emit filePathChanged();
}

void MapDocument::startHistory() {
    // A new history, in which the map as it stands now is the saved one. The history
    // itself says whether that made an unsaved map saved (modifiedChanged).
    undo_.clear();
    undo_.setClean();
    // The road line outlives the map, as it always has: only choosing a road tool or
    // Escape ends it.
    selection_ = HexSelection(map_.map_width(), map_.map_height());
    emit mapReplaced();
    emit selectionChanged();
}

void MapDocument::newMap(int cols, int rows) {
    map_ = HexMap(std::uint8_t(cols), std::uint8_t(rows), blank_hex(*tiles_));
    save_name_.clear();
    changed_original_.clear();
    file_path_.clear();
    startHistory();
    emit filePathChanged();
}

void MapDocument::openMap(HexMap map, const QString& tileset_folder, const QString& path) {
    map_ = std::move(map);
    tileset_folder_ = tileset_folder;
    changed_original_.clear();
    file_path_ = path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
    startHistory();
    emit filePathChanged();
}

void MapDocument::replaceMap(HexMap map, const RoadLine& road, int columns, int rows) {
    map_ = std::move(map);
    road_ = road;
    fitSelection();
    emit mapResized(columns, rows);
    emit roadLineChanged();
}

void MapDocument::setRoadLine(const RoadLine& road) {
    if (road == road_)
        return;
    road_ = road;
    emit roadLineChanged();
}

void MapDocument::setSelection(const HexSelection& selection) {
    if (selection == selection_)
        return;
    selection_ = selection;
    emit selectionChanged();
}

void MapDocument::clearSelection() {
    setSelection(HexSelection(map_.map_width(), map_.map_height()));
}

void MapDocument::fitSelection() {
    // A selection belongs to a map of one size: it starts again empty when the size
    // changes.
    if (selection_.width() != map_.map_width() || selection_.height() != map_.map_height())
        clearSelection();
}

void MapDocument::announceHexes(const std::vector<HexCoord>& hexes, HexRedraw how) {
    if (!hexes.empty())
        emit hexesChanged(hexes, how);
}

} // namespace qor
