// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

class QMainWindow;
class QMenu;

namespace qor {

class MapDocument;
class MapStatusBar;
class MapView;
class ProfileDock;
class SightSession;
class ToolManager;
class ViewshedOverlay;

/// The window's part of the line of sight: the Profile dock, the viewshed over the map
/// view and their items in the View menu (Line of Sight Profile, Viewshed, Viewshed:
/// Hexes That Cannot See It). The tool itself is one of the tool manager's tools; its
/// session holds what all of them show.
class SightCommands final : public QObject {
    Q_OBJECT
public:
    SightCommands(MapDocument& document, ToolManager& tools, MapView& view, MapStatusBar& status,
                  QMainWindow& window);

    /// Adds the items to the View menu.
    void addViewItems(QMenu* view);
    ProfileDock* profileDock() const { return dock_; }
    SightSession& session();

private:
    void showViewshed(bool shown);
    void noteTerrain();

    MapDocument& document_;
    ToolManager& tools_;
    MapStatusBar& status_;
    ProfileDock* dock_ = nullptr;
    ViewshedOverlay* overlay_ = nullptr;
    bool dock_offered_ = false;
};

} // namespace qor
