// SPDX-License-Identifier: MIT
#pragma once

#include "app/mapoverlay.h"

#include <QObject>

namespace qor {

class MapView;
class SightSession;

/// View > Viewshed on the map view: the session's viewshed shaded over the hexes in
/// view (viewshedshading.h) and its legend in the view's bottom-left corner. It paints
/// again whenever the viewshed changes (a new observer, other heights, an edit).
class ViewshedOverlay final : public QObject, public MapOverlay {
    Q_OBJECT
public:
    ViewshedOverlay(SightSession& session, MapView& view);
    void paintOverlay(QPainter& painter) const override;

private:
    SightSession& session_;
    MapView& view_;
};

} // namespace qor
