// SPDX-License-Identifier: MIT
#pragma once

#include "model/hexmap.h"
#include "tileset/tileset.h"

#include <QImage>

namespace sample {

/// A picture of the whole map drawn with the tileset, independently of the editor's
/// renderer: every hex at (col - 1) * 44 + 8, (row - 1) * 51 + 8 (26 lower in even
/// columns), layer by layer: ground or zone ground, zone edges, hill edges, roads, the
/// feature and the level tag. Water level 0, nothing drawn under water but edges.
QImage render_preview(const qor::HexMap& map, const qor::Tileset& tiles);

} // namespace sample
