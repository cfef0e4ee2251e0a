// SPDX-License-Identifier: MIT
#include "tileset/tilepieces.h"

#include <algorithm>

namespace qor {

// A hill or zone sheet: 4 variants across, 6 sides down, 59 x 51 each.
//
//        v=1    v=2    v=3    v=4
//   s=1 (0,0)  (59,0) (118,0) (177,0)
//   s=2 (0,51) ...
//   ...
//   s=6 (0,255)               (177,255)-(236,306)
QRect edge_piece_rect(int side, int variant) {
    // Both numbers count from 1 and aren't checked: side 3, variant 2 starts at (59, 102).
    return QRect(kHexPictureWidth * (variant - 1), kHexPictureHeight * (side - 1), kHexPictureWidth,
                 kHexPictureHeight);
}

QRect road_piece_rect(int piece) {
    return QRect(kHexPictureWidth * (piece - 1), 0, kHexPictureWidth, kHexPictureHeight);
}

QImage cut_piece(const QImage& source, const QRect& rect, QRgb pad) {
    QImage piece(rect.size(), QImage::Format_RGB32);
    // A new QImage has undefined pixels, so the fill must come before the copy; whatever the copy
    // misses stays `pad`.
    piece.fill(pad);
    const QImage rgb = source.format() == QImage::Format_RGB32
                           ? source
                           : source.convertToFormat(QImage::Format_RGB32);
    // Copy the part of `rect` that lies inside the source, row by row.
    const QRect inside = rect.intersected(rgb.rect());
    // With no overlap the intersection is empty and the loop doesn't run. A sheet 100 wide gives
    // variant 2 only 41 columns, x 59 to 99; the piece's columns 41 to 58 stay `pad`.
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(rgb.constScanLine(y)) + inside.left();
        auto* to =
            reinterpret_cast<QRgb*>(piece.scanLine(y - rect.top())) + (inside.left() - rect.left());
        // The top byte of a Format_RGB32 pixel isn't guaranteed to be 0xff, so it is set here.
        std::transform(from, from + inside.width(), to, [](QRgb p) { return p | 0xff000000u; });
    }
    return piece;
}

QImage fit_hex_picture(const QImage& source, QRgb pad) {
    return cut_piece(source, QRect(0, 0, kHexPictureWidth, kHexPictureHeight), pad);
}

// A sheet that is too small still yields all the pieces, those beyond its edge being plain `pad`.
zoneset::Pieces cut_edge_sheet(const QImage& sheet, QRgb pad) {
    zoneset::Pieces pieces;
    for (int s = 1; s <= 6; ++s)
        for (int v = 1; v <= kEdgeVariants; ++v)
            pieces[s - 1][v - 1] = cut_piece(sheet, edge_piece_rect(s, v), pad);
    return pieces;
}

std::array<QImage, kRoadPieces> cut_road_sheet(const QImage& sheet, QRgb pad) {
    std::array<QImage, kRoadPieces> pieces;
    // Pieces count from 1 in road_piece_rect() but from 0 in the array.
    for (int k = 1; k <= kRoadPieces; ++k)
        pieces[k - 1] = cut_piece(sheet, road_piece_rect(k), pad);
    return pieces;
}

} // namespace qor
