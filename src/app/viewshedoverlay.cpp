// SPDX-License-Identifier: MIT
#include "app/viewshedoverlay.h"

#include "app/mapview.h"
#include "edit/sightsession.h"
#include "view/viewshedshading.h"

#include <QPainter>

namespace qor {

// Paints the session's viewshed over the map, first the shading in map coordinates and then the
// legend in view pixels.
ViewshedOverlay::ViewshedOverlay(SightSession& session, MapView& view)
    : QObject(&view), session_(session), view_(view) {
    connect(&session, &SightSession::viewshedChanged, &view,
            [this] { view_.viewport()->update(); });
}

void ViewshedOverlay::paintOverlay(QPainter& painter) const {
    const Viewshed* shed = session_.viewshed();
    if (!session_.viewshedShown() || !shed)
        return;
    const QPointF origin = view_.mapToView(QPointF(0, 0));
    const qreal scale = view_.viewScale();
    painter.save();
    // Maps map units to view pixels: at scale 2 with the origin at x 30, map x 10 lands at 50.
    // restore() ends this before the legend is drawn.
    painter.setTransform(QTransform(scale, 0, 0, scale, origin.x(), origin.y()));
    paint_viewshed(painter, *shed, view_.visibleMapArea());
    painter.restore();
    paint_viewshed_legend(painter, *shed, view_.viewport()->rect());
}

} // namespace qor
