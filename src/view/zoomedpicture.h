// SPDX-License-Identifier: MIT
#pragma once

#include "model/hexsides.h"
#include "view/mapscene.h"
#include "view/reducedtiles.h"
#include "view/viewpicture.h"
#include "view/zoomlevels.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <vector>

namespace qor {

/// The map as a view shows it at one zoom: a picture of the view's size kept up to date
/// between changes. Each kind of zoom keeps its own cache behind the same few calls:
/// - at 100 % the visible map at full size (ViewPicture) is the shown picture;
/// - above 100 % that picture is enlarged sharply (nearest neighbour);
/// - below 100 % the view is put together from reduced tiles of the map (ReducedTiles),
///   composed the first time they are shown and kept.
/// Every call composes only what its change touched and answers the view pixels that
/// changed, which the view then paints again.
class ZoomedPicture {
public:
    /// Uses `zoom` for a view of `view_size` pixels from now on; composes nothing.
    void setView(const ZoomLevel& zoom, QSize view_size);
    const ZoomLevel& zoom() const { return zoom_; }
    bool reduces() const { return zoom_.num < zoom_.den; }
    /// Map pixels the view spans at the zoom, rounded up.
    QSize span() const { return span_; }

    /// The picture to show: the view's size, its pixel (0, 0) at the scroll position.
    const QImage& image() const;

    /// Everything in view composed afresh for scroll position `position` (map pixels).
    QRect redraw(const MapScene& scene, QPoint position);
    /// The view scrolled to `position`: what stays in view moves and only what came into
    /// view is composed (below 100 %, missing tiles).
    QRect scrollTo(const MapScene& scene, QPoint position);
    /// Hexes changed: the view shows them and their neighbours as a full redraw would;
    /// with `clicked` at 100 %, they are drawn again in their order over what is there,
    /// as a click draws them.
    QRect hexesChanged(const MapScene& scene, const std::vector<HexCoord>& hexes, bool clicked);
    /// Composes up to `most` tiles around the view ahead of a scroll (below 100 %);
    /// false once none is missing or the zoom keeps no tiles.
    bool lookAhead(const MapScene& scene, int most);

    /// The visible map at full size (at 100 % and above), for writing on it before a map
    /// is shown; show() then brings the shown picture up to date.
    ViewPicture& fullSize() { return picture_; }
    const ViewPicture& fullSize() const { return picture_; }
    /// The shown picture brought up to date after the full-size picture changed in
    /// `changed` (its pixels; empty: all of it). Returns the view pixels that changed.
    QRect show(const MapScene& scene, const QRect& changed = QRect());
    const ReducedTiles& tiles() const { return reduced_; }

private:
    ZoomLevel zoom_ = zoom_level(100);
    QSize view_size_;
    QSize span_;
    QPoint position_;
    ViewPicture picture_;
    ReducedTiles reduced_;
    QImage shown_; ///< the zoomed picture (not at 100 %)
};

} // namespace qor
