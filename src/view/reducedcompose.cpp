// SPDX-License-Identifier: MIT
// The map composed straight at a reduced size: every hex's layers are added, reduced, to
// the sums of the pixels they fall in (hexstacker.h), from layers each reduced once per
// thread (reducedlayers.h), over the pixels each hex owns (ownpixels.h), cell by cell
// (reducedcells.h).
#include "view/reducedcompose.h"

#include "model/floordiv.h"
#include "model/hexgeometry.h"
#include "view/hexstacker.h"
#include "view/screenlabels.h"

namespace qor {

bool compose_reduced(QImage& target, const MapScene& s, const QRect& map_area,
                     const ComposeScale& zoom) {
    if (s.look.hex_grid || zoom.num >= zoom.den || zoom.num < 1 || zoom.den > kMostCellSamples ||
        target.isNull() || target.format() != QImage::Format_RGB32)
        return false;
    if (s.tiles.ground_mask.size() != QSize(kHexPictureWidth, kHexPictureHeight) ||
        s.tiles.ground_mask.depth() != 32)
        return false;
    ReducedLayers& layers = thread_reduced_layers();
    layers.reset(zoom, s.tiles.ground_mask, s.tiles.ground_count());
    const QPoint origin(floor_div(map_area.left() * zoom.num, zoom.den),
                        floor_div(map_area.top() * zoom.num, zoom.den));
    thread_local ReducedSums sums;
    sums.reset(target.width(), target.height());
    // Labels at screen size are written over the hexes afterwards, not stacked.
    const bool on_screen = s.look.labels && s.look.labels_at_screen_size;
    MapScene stacked{s.map, s.tiles, s.look};
    stacked.look.labels = !on_screen && s.look.labels;
    HexStacker stacker(layers, stacked, sums);
    const HexRange range = visible_range(map_area, s.map_width(), s.map_height());
    // The hexes' shares add up in any order: row by row keeps the sums being added to
    // close together in memory.
    for (int row = range.first_row; row <= range.last_row; ++row) {
        for (int col = range.first_col; col <= range.last_col; ++col) {
            // The hex's first cell, and where its picture starts within it in samples.
            const QPoint corner = hex_picture_rect(col, row).topLeft() * zoom.num;
            const QPoint cell(floor_div(corner.x(), zoom.den), floor_div(corner.y(), zoom.den));
            const QPoint phase = corner - cell * zoom.den;
            const HexPlacement placement{hex_coverage(col, row, s.map_width(), s.map_height()),
                                         {phase.x(), phase.y()}};
            if (!stacker.stack(col, row, placement, cell - origin))
                return false;
        }
    }
    sums.finish(target, layers);
    if (on_screen)
        draw_screen_labels(target, s, map_area, zoom);
    return true;
}

} // namespace qor
