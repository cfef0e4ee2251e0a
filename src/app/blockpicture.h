// SPDX-License-Identifier: MIT
#pragma once

#include "edit/hexblock.h"
#include "edit/hexselection.h"
#include "edit/toolview.h"
#include "model/maplook.h"
#include "view/mapscene.h"

#include <QImage>

namespace qor {

/// Composes the block's hexes from `tiles` in `look` (without hex numbers and grid), in
/// the column parity the block came from, with everything outside its hexes left clear.
/// A block without hexes gives a null image.
BlockPicture block_picture(const Tileset& tiles, const MapLook& look, const HexBlock& block);

/// The picture of the selection's bounding area, composed like the view (the hexes
/// around the selection that show inside that area included); null for no selection.
QImage selection_picture(const MapScene& scene, const HexSelection& selection);

} // namespace qor
