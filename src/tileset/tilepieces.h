// SPDX-License-Identifier: MIT
#pragma once

#include "tileset/tilesetrecords.h"

#include <QImage>
#include <QRect>
#include <QRgb>

#include <array>

namespace qor {

/// What a picture or sheet piece shows where its file is too small to cover it. A
/// picture is padded with black and a mask with white, so that the padding leaves the
/// map underneath unchanged: (map AND white) OR black is the map.
inline constexpr QRgb kPicturePad = 0xff000000;
inline constexpr QRgb kMaskPad = 0xffffffff;

/// Piece (s, v) of a hill or zone sheet, s the hex side 1..6 (row), v the variant 1..4
/// (column): x 59 * (v - 1) .. 59 * v, y 51 * (s - 1) .. 51 * s, right and bottom
/// edges exclusive.
QRect edge_piece_rect(int side, int variant);
/// Piece k (1..7) of a road sheet: x 59 * (k - 1) .. 59 * k, y 0 .. 51.
QRect road_piece_rect(int piece);

/// The rectangle `rect` of `source` as a new Format_RGB32 image of that size. Parts of
/// `rect` outside `source` show `pad`. Every pixel is opaque (alpha byte 0xff), as the
/// AND/OR drawing of the map expects.
QImage cut_piece(const QImage& source, const QRect& rect, QRgb pad);

/// A whole hex picture or mask made exactly 59 by 51: the top-left of a larger file,
/// a smaller one padded with `pad`.
QImage fit_hex_picture(const QImage& source, QRgb pad);

/// Cuts a hill or zone sheet into its 24 pieces, [s-1][v-1].
zoneset::Pieces cut_edge_sheet(const QImage& sheet, QRgb pad);
/// Cuts a road sheet into its 7 pieces, [k-1].
std::array<QImage, kRoadPieces> cut_road_sheet(const QImage& sheet, QRgb pad);

} // namespace qor
