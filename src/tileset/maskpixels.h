// SPDX-License-Identifier: MIT
#pragma once

#include <QRgb>

// What the pixels of a tileset's masks mean. A layer is drawn as (map AND mask) OR
// picture: where its mask is black the picture replaces the map, where it is white the
// map shows through.
namespace qor {

/// A mask pixel that belongs to the mask's shape: black, dark grey counting as black.
/// The hit test and the hex grid take a hex's shape from its ground mask this way.
constexpr bool in_mask_shape(QRgb pixel) {
    return qGray(pixel) < 128;
}

/// Exactly black, whatever the alpha: a mask pixel that AND clears completely, a picture
/// pixel that OR leaves alone.
constexpr bool is_pure_black(QRgb pixel) {
    return (pixel & 0xffffffu) == 0;
}

/// Exactly white, whatever the alpha: a mask pixel that AND leaves alone.
constexpr bool is_pure_white(QRgb pixel) {
    return (pixel & 0xffffffu) == 0xffffffu;
}

} // namespace qor
