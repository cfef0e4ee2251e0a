// SPDX-License-Identifier: MIT
#pragma once

#include "model/qorvars.h"

#include <QImage>
#include <QPoint>
#include <QRect>

namespace qor {

/// Composes the hex at col, row with all its layers into `target`, whose pixel (0, 0)
/// shows map pixel `origin`: ground (or water), zone edges, hill edges, roads and
/// rivers, the feature, the level tag and the hex number. Reads the map, the tileset
/// and the options of `s`; a layer whose index names no loaded entry is left out.
void Refresh_hex(QImage& target, QPoint origin, const QORvars& s, int col, int row);

/// How a hex is drawn: from which pictures, at what size, with or without its labels.
struct HexDrawing {
    /// The sets' pictures: the tileset's own (nullptr) or a copy of the state's tileset,
    /// the same sets with the same indices, whose pictures are `scale` times the size
    /// (see scaled_tileset()). The map and the options always come from the state.
    const Tileset* pictures = nullptr;
    int scale = 1;      ///< map pixels become scale x scale target pixels
    bool labels = true; ///< level tags and hex numbers
};

/// Refresh_hex drawn as `how` says: `origin` is in target pixels (map pixels times the
/// scale), and so are every position and the labels' font size. With the defaults it is
/// Refresh_hex.
void refresh_hex_drawn(QImage& target, QPoint origin, const QORvars& s, int col, int row,
                       const HexDrawing& how);

/// The part `area` (map pixels) of the whole map picture: white, then every hex whose
/// picture meets the area, column by column and row by row, in a new picture. The
/// view, the export and its bands all compose through one loop, that of
/// compose_map_area_into().
QImage compose_map_area(const QORvars& s, const QRect& area);

} // namespace qor
