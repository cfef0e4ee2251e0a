// SPDX-License-Identifier: MIT
#pragma once

#include "edit/hexblock.h"
#include "model/hexsides.h"

#include <QImage>
#include <QPoint>
#include <QPointF>

#include <optional>

namespace qor {

/// A block of hexes drawn on its own, as the view draws the map.
struct BlockPicture {
    QImage image; ///< ARGB32 premultiplied; clear outside the block's hexes
    /// The picture's top-left corner relative to the picture rectangle of the block's
    /// first hex (cell 0, 0, present or not), in map pixels.
    QPoint offset;
};

/// What a tool may ask of the view it works in, and nothing more: tools never see the
/// window, its widgets or its zoom.
class ToolView {
public:
    virtual ~ToolView() = default;

    /// The hex drawn under map point `map_point`, if any.
    virtual std::optional<HexCoord> hexAt(QPointF map_point) const = 0;
    /// The point of the view where map point `map_point` is shown (view pixels).
    virtual QPointF mapToView(QPointF map_point) const = 0;
    /// View pixels per map pixel.
    virtual double viewScale() const = 0;
    /// The pointer's map point while it is over the view.
    virtual std::optional<QPointF> pointerOnMap() const = 0;
    /// The map point at the middle of the view.
    virtual QPointF viewCentre() const = 0;
    /// `block` drawn as the view draws the map, in the look of the view.
    virtual BlockPicture blockPicture(const HexBlock& block) const = 0;
    /// Paints again what the tools draw over the map.
    virtual void updateOverlay() = 0;
};

} // namespace qor
