// SPDX-License-Identifier: MIT
#pragma once

#include "view/composescale.h"
#include "view/mapscene.h"

#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>

namespace qor {

/// The two labels a hex can carry.
enum class LabelKind { HexNumber, LevelTag };

/// Where a label of the hex at col, row may go on a picture of the whole map reduced by
/// `zoom` (its pixels), as the two labels sit at 100 %: the hex number in the upper half
/// of the hex picture's reduced rectangle, the level tag in the lower half, between the
/// ends of the neighbours' pictures, each a pixel in from the hex's top or bottom edge.
/// No two rooms of different hexes meet.
QRect screen_label_room(int col, int row, LabelKind kind, const ComposeScale& zoom);

/// The box `text` takes when written at screen size in `room` (screen_label_box()'s
/// pixels): its letters in `font` at the largest pixel size up to the font's own at
/// which they and a one-pixel outline around them fit the room, centred in it. Empty
/// where even the smallest readable size (the size whose digits are five pixels tall)
/// does not fit: the label is then left out. Labels are digits and "-".
QRect screen_label_box(const QString& text, const QFont& font, const QRect& room);

/// Writes the level tags and hex numbers of the hexes whose pictures meet `map_area`
/// over `target`, the picture of map_area reduced by `zoom` (below 1): each at screen
/// size in its place (screen_label_room(), screen_label_box()), its letters in the map
/// font's colour over a one-pixel black outline, drawn without antialiasing, so they
/// stay sharp instead of being averaged with the hex into a smudge. A label that does
/// not fit is left out, as all are at 25 %. Positions come from the whole map's reduced
/// pixels, so pictures of neighbouring areas meet without a seam.
void draw_screen_labels(QImage& target, const MapScene& s, const QRect& map_area,
                        const ComposeScale& zoom);

} // namespace qor
