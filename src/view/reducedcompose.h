// SPDX-License-Identifier: MIT
#pragma once

#include "view/composescale.h"
#include "view/mapscene.h"

#include <QImage>
#include <QRect>

namespace qor {

/// Composes the part `map_area` (map pixels) of the map picture straight at `zoom`, a
/// step below 100 %, into `target`: RGB32, map_area's size times the zoom. No picture
/// at full size is made; each layer of the tileset is reduced once per zoom and
/// position within a reduced pixel, and then stacked at the reduced size.
///
/// The result is the area average of the full-size picture where layers meet hexes:
/// every map pixel belongs to the last hex whose ground covers it, so the hexes'
/// shares of a reduced pixel add up exactly. Within one hex, a layer covers its share
/// of a reduced pixel over the average of what lies beneath, so where two layers of a
/// hex overlap in part of a reduced pixel the colour can differ a little from the
/// full-size average. Label letters outside the hex's own ground are left out. Where
/// the look asks for labels at screen size they are not reduced but written over the
/// result (draw_screen_labels()).
///
/// Returns false, with `target` in an unspecified state, when the state's pictures do
/// not allow it: a hex without a ground picture, a mask that is not black and white or
/// reaches beyond the ground mask, a picture not black under its white mask or of
/// another size, or the hex grid switched on. The caller then reduces the full-size
/// picture. map_area's corners times the zoom must be whole reduced pixels.
bool compose_reduced(QImage& target, const MapScene& s, const QRect& map_area,
                     const ComposeScale& zoom);

/// Makes every composing thread forget the layers it reduced, as at start: the next
/// reduced composition reduces them again (for benchmarks of a first view).
void forget_reduced_layers();

} // namespace qor
