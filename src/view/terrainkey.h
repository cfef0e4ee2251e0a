// SPDX-License-Identifier: MIT
#pragma once

#include "view/mapscene.h"

#include <QImage>
#include <QRectF>
#include <QString>

#include <vector>

class QPainter;

namespace qor {

/// One entry of a terrain key: a set the map shows, its picture and its display name.
struct KeyEntry {
    QString kind; ///< "Ground", "Feature", "Hill", "Zone", "Road", "Hexside"
    QString name;
    QImage picture; ///< the set's preview picture (a hill set's: its edges on a hex)
};

/// Every set a picture of the map in `s` shows, by kind in this order: grounds (a hex's
/// own, a zone's in its place, water where the look puts a hex under water), features
/// (not those hidden under water), hills (where a hex stands above a neighbour), zones
/// (from zone set 1; the base zone is no terrain), roads and rivers, hexsides; each kind
/// in the order of the tileset's list. Sets the tileset lacks are left out.
std::vector<KeyEntry> terrain_key_entries(const MapScene& s);

/// How a key fills its room: a grid of cells in reading order, each a picture with the
/// name beside it and the kind below the name.
struct KeyLayout {
    int columns = 1;
    int rows = 0;
    double cell_width = 0; ///< in the painter's units (millimetres on a sheet)
    double cell_height = 0;
    int shown = 0;     ///< entries that fit; the rest are counted in a last line
    double height = 0; ///< the whole key, its heading included
};

/// The layout of `count` entries in a room `width` wide and at most `max_height` high:
/// cells of kKeyCellHeight, made smaller (down to 60 %) when that many rows do not fit,
/// and as many entries as still fit.
KeyLayout terrain_key_layout(int count, double width, double max_height);

/// Where a map picture of `map_size` and a key of `count` entries share `room`: the key
/// below the map (taking at most 45 % of the height) or on its right (in one to four
/// columns, as high as the room), whichever leaves the map larger; below on a tie.
struct KeyPlaces {
    QRectF map;
    QRectF key;
};
KeyPlaces place_terrain_key(int count, const QRectF& room, QSizeF map_size);

/// The height of one cell of the key at full size, in millimetres.
inline constexpr double kKeyCellHeight = 12.0;

/// Paints the key in `room` (millimetres): the heading "Terrain key", then the grid.
void paint_terrain_key(QPainter& painter, const std::vector<KeyEntry>& entries, const QRectF& room);

} // namespace qor
