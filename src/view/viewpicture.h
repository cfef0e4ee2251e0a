// SPDX-License-Identifier: MIT
#pragma once

#include "model/hexsides.h"
#include "view/mapscene.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <vector>

namespace qor {

/// The map pixels whose look may depend on the given hexes: their pictures and those of
/// their neighbours (hill and zone edges and road ends are drawn from neighbours).
QRect area_of_hexes(const std::vector<HexCoord>& hexes);

/// The part of the map picture a view shows at full size: `size` map pixels from
/// `origin` (the scroll position), kept as an RGB32 picture between redraws, so that
/// a change or a scroll composes only what it touched or brought into view. Every way
/// of bringing it up to date gives exactly the pixels of a full redraw, except
/// redrawHexes(), which draws hexes over what is there as a click draws them.
class ViewPicture {
public:
    /// The picture: size() pixels, showing the map from origin().
    const QImage& image() const { return image_; }
    /// For writing on the picture (the loading messages before a map is shown).
    QImage& image() { return image_; }
    QPoint origin() const { return origin_; }
    QSize size() const { return size_; }

    /// Shows `size` map pixels from now on (white where new; what the old picture
    /// showed at its top-left is kept); nothing is composed.
    void resize(QSize size);
    /// Moves the picture to `origin` without composing anything: the caller redraws.
    void setOrigin(QPoint origin) { origin_ = origin; }
    /// Makes the picture white.
    void clear();
    /// Releases the picture's memory (a zoom that shows no full-size picture); the
    /// next resize() or redraw() makes it again.
    void release();

    /// Full redraw: every visible hex composed afresh, on every composing thread.
    void redraw(const MapScene& scene);
    /// Scrolls to `origin`: what stays in view is moved and only the strips that came
    /// into view are composed, so the picture equals a full redraw's; a jump by a whole
    /// view or more is a full redraw.
    void scrollTo(const MapScene& scene, QPoint origin);
    /// Composes the part of the view that shows the given hexes and their neighbours
    /// afresh, exactly as a full redraw would show it, as a few rectangles (one bounding
    /// rectangle when the hexes are many and scattered). Returns the rectangle that holds
    /// what changed, in picture pixels (empty when nothing of it is visible).
    QRect redrawAround(const MapScene& scene, const std::vector<HexCoord>& hexes);
    /// Draws the given hexes again over the picture in the given order, as a click
    /// draws them (each over its neighbours); hexes off the map are skipped. With the
    /// hex grid, their pictures are composed afresh in map order with the grid over
    /// them instead, so no line of a neighbour is lost.
    void redrawHexes(const MapScene& scene, const std::vector<HexCoord>& hexes);

private:
    /// Composes `part` (picture pixels) afresh into the picture.
    void composePart(const MapScene& scene, const QRect& part, int threads);

    QImage image_;
    QPoint origin_;
    QSize size_;
};

} // namespace qor
