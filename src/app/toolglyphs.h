// SPDX-License-Identifier: MIT
#pragma once

#include <QPixmap>

namespace qor {

/// The picture of tool box button n (1..14), drawn at run time.
QPixmap tool_box_glyph(int n);

/// Picture i of the tool bar (0 raise/lower, 1 level tags, 2 clear, 3 ground,
/// 4 feature, 5 road, 6 zone, 7 select, 8 hexsides, 9 line of sight), 16 by 16.
QPixmap tool_bar_glyph(int i);

/// The about box picture, 65 by 161: a column of hexes of several grounds.
QPixmap about_picture();

} // namespace qor
