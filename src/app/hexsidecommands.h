// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

class QAction;
class QMenu;

namespace qor {

class DialogProvider;
class MapDocument;
class MapStatusBar;

/// The hexside commands of the Map menu: "Mark Cliffs..." asks for a level difference
/// and a hexside set (DialogProvider::markCliffs), marks the set on every edge between
/// two hexes that differ by that much and hold no hexside (mark_cliffs_command) as one
/// step, and says in the status bar how many edges it marked. Offered while a map is
/// open and the tileset has hexside sets.
class HexsideCommands final : public QObject {
    Q_OBJECT
public:
    HexsideCommands(MapDocument& document, DialogProvider& dialogs, MapStatusBar* status,
                    QObject* parent = nullptr);

    /// Adds the items to the end of the Map menu.
    void addMapItems(QMenu* map);
    void markCliffs();

private:
    void updateActions();

    MapDocument& document_;
    DialogProvider& dialogs_;
    MapStatusBar* status_;
    QAction* mark_cliffs_ = nullptr;
};

} // namespace qor
