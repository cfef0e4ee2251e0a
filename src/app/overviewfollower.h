// SPDX-License-Identifier: MIT
#pragma once

#include "view/mapoverview.h"
#include "view/textoverlay.h"

#include <QObject>

class QTimer;

namespace qor {

class MapDocument;
class MapView;
class OverviewDock;

/// Keeps the overview panel up to date: the reduced map composed a band at a time while
/// the editor is idle, the map's texts painted over it, only the changed hexes' part
/// composed again after an edit, all of it after a new look or map; the frame following
/// every zoom, scroll and resize of the view; a press in the panel moving the view.
/// While the panel is hidden nothing is composed.
class OverviewFollower final : public QObject {
    Q_OBJECT
public:
    OverviewFollower(MapDocument& document, MapView& view, OverviewDock& dock);

private:
    /// The frame follows the view; a changed look of the map composes the panel anew.
    void followView();
    void composeSome();
    /// The map is composed anew the next time the panel follows the view.
    void startOver();
    void hexesChanged(const std::vector<HexCoord>& hexes);

    MapDocument& document_;
    MapView& view_;
    OverviewDock& dock_;
    MapOverview overview_;
    TextOverlay texts_; ///< the map's texts over the overview
    QTimer* timer_ = nullptr;
    bool composed_ = false; ///< the overview shows this map in this look (in part)
};

} // namespace qor
