// SPDX-License-Identifier: MIT
#pragma once

#include "model/hexsides.h"
#include "view/composescale.h"
#include "view/mapscene.h"

#include <QImage>
#include <QPoint>
#include <QRect>

namespace qor {

/// The one way a picture of the map is made: the view, its reduced tiles, the overview,
/// an export, a print and the paste preview all compose through it, each with the look
/// of its own scene.
///
/// Composes `area` (map pixels) of the scene into `target`, made RGB32 of the area's
/// size at `scale` (its memory reused when it already has that size, also when it
/// borrows the memory of a larger picture): white, then every hex whose picture meets
/// the area, column by column and row by row, with level tags and hex numbers where the
/// look has labels, and the hex grid over everything where it has the grid.
/// - At 1 the pictures are the tileset's own: the picture the screen shows at 100 %.
/// - At whole scales above 1 (at most 4) they come from the tileset's pictures at that
///   scale (scaled_tileset()); every position is the map position times the scale,
///   labels are written at the scale times the font's size and the grid is drawn as the
///   same lines, scaled.
/// - Below 1 every picture pixel is the mean of the map pixels it covers: composed
///   straight at the reduced size where the tileset allows it (compose_reduced()),
///   otherwise at full size and then averaged; both give the same pixels. The area's
///   corners times the scale must be whole picture pixels. Where the look has
///   labels_at_screen_size, the labels are not averaged but written over the reduced
///   picture at a size read on screen, where they fit (draw_screen_labels()).
/// With `threads` above 1, strips of rows are composed side by side; the picture is the
/// same for any number.
void compose_map(QImage& target, const MapScene& scene, const QRect& area, ComposeScale scale = {},
                 int threads = 1);

/// The pictures one hex is drawn from: the scene's tileset (nullptr) or a copy of it
/// whose pictures are `scale` times the size (see scaled_tileset()).
struct HexPictures {
    const Tileset* tiles = nullptr;
    int scale = 1;
};

/// Draws the hex `hex` with all its layers over `target`, whose pixel (0, 0) shows
/// picture point `origin` (map pixels times the scale): ground (or water), zone edges,
/// hill edges, roads and rivers, the feature, its halves of the hexsides, then the level
/// tag and the hex number where the look has labels. A layer whose index names no loaded entry is
/// left out; a hex off the map or wholly outside the target draws nothing. compose_map() draws
/// every hex of its area this way, in map order.
void compose_hex(QImage& target, QPoint origin, const MapScene& scene, HexCoord hex,
                 const HexPictures& pictures = {});

} // namespace qor
