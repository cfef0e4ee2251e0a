// SPDX-License-Identifier: MIT
#pragma once

#include "edit/hexblock.h"
#include "edit/hexselection.h"
#include "model/qorvars.h"

#include <QImage>
#include <QPoint>

namespace qor {

/// A block of hexes drawn on its own, as the view would draw it.
struct BlockPicture {
    QImage image; ///< ARGB32 premultiplied; clear outside the block's hexes
    /// The picture's top-left corner relative to the picture rectangle of the block's
    /// first hex (cell 0, 0, present or not), in map pixels.
    QPoint offset;
};

/// Composes the block's hexes with the tileset and view options of `s`, in the column
/// parity the block came from, with everything outside its hexes left clear. The map of
/// `s` is not used. A block without hexes gives a null image.
BlockPicture block_picture(const QORvars& s, const HexBlock& block);

/// The map picture of the selection's bounding area, composed like the view (the hexes
/// around the selection that show inside that area included); null for no selection.
QImage selection_picture(const QORvars& s, const HexSelection& selection);

} // namespace qor
