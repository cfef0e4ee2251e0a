// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QString>

#include <array>
#include <cstdint>

namespace qor {

/// Every hex picture, sheet piece and mask is this size.
inline constexpr int kHexPictureWidth = 59;
inline constexpr int kHexPictureHeight = 51;
/// Preview pictures ("icons") use their top-left 65 by 57; tool bar pictures are 16 by 16.
inline constexpr int kIconWidth = 65;
inline constexpr int kIconHeight = 57;
inline constexpr int kToolbarSize = 16;
/// Pieces of a hill or zone sheet (6 sides by 4 variants) and of a road sheet.
inline constexpr int kEdgeVariants = 4;
inline constexpr int kRoadPieces = 7;

// All pictures are QImage::Format_RGB32. A mask is white where the map underneath stays
// and black where the picture covers it; a picture is black wherever its mask is white.
// Layers are drawn as: target = (target AND mask) OR picture.

/// One ground tile set.
struct groundset {
    QImage icon;
    QImage toolbar;
    QImage sprite; ///< the whole hex, drawn through the tileset's ground mask
    QString name;
};

/// One feature tile set (woods, rubble, buildings and the like).
struct featureset {
    QImage icon;
    QImage toolbar;
    QImage sprite;
    QImage mask;
    QString name;
};

/// One road set (a kind of road or river). Pieces 1 to 6 leave through that side,
/// piece 7 is the joint drawn over every side piece.
struct roadset {
    QImage icon;
    QImage toolbar;
    std::array<QImage, kRoadPieces> sprites; ///< [k-1] for piece k = 1..7
    std::array<QImage, kRoadPieces> masks;
    QString name;

    const QImage& sprite(int k) const { return sprites[k - 1]; }
    const QImage& mask(int k) const { return masks[k - 1]; }
};

/// One hill set or one zone set. Pieces are indexed by hex side s (1..6) and variant
/// v (1..4); a zone read with "-" as its sheet name has no pieces (null images).
struct zoneset {
    using Pieces = std::array<std::array<QImage, kEdgeVariants>, 6>;

    QImage icon;    ///< zone sets only
    QImage toolbar; ///< zone sets only
    Pieces sprites; ///< [s-1][v-1]
    Pieces masks;
    QString name;
    std::uint8_t ground_index = 0; ///< ground drawn instead of a member's own; 0 none
    std::uint8_t water_index = 0;  ///< ground drawn instead of the default water; 0 none
    std::uint8_t hills_index = 0;  ///< hill set for members' level edges; 0 none
    bool default_on = false;       ///< every hex of a new map starts as a member

    const QImage& sprite(int s, int v) const { return sprites[s - 1][v - 1]; }
    const QImage& mask(int s, int v) const { return masks[s - 1][v - 1]; }
    bool has_pieces() const { return !sprites[0][0].isNull(); }
};

/// One hexside set: terrain on the edges between hexes (a wall, a hedge, a cliff, a
/// stream, a bridge). Its sheets have the layout of a hill or zone sheet, 6 sides by 4
/// variants: piece (s, v) is the part of an edge on side s drawn inside the hex, and the
/// variant says whether the sides before and after s on the same hex hold the same set
/// (1 both, 2 only the side after, 3 only the side before, 4 neither), so that lines
/// can join cleanly at the hex's corners. A set may have a second pair of sheets in the
/// same layout, the lower-side pieces, drawn instead in the lower hex of an edge between
/// two levels (a cliff's hachures); without them both hexes draw the ordinary pieces.
struct hexsideset {
    using Pieces = zoneset::Pieces;

    QImage icon;
    QImage toolbar;
    Pieces sprites; ///< [s-1][v-1]
    Pieces masks;
    Pieces low_sprites; ///< [s-1][v-1]; null images when the set has no lower-side sheets
    Pieces low_masks;
    QString name;

    const QImage& sprite(int s, int v) const { return sprites[s - 1][v - 1]; }
    const QImage& mask(int s, int v) const { return masks[s - 1][v - 1]; }
    const QImage& low_sprite(int s, int v) const { return low_sprites[s - 1][v - 1]; }
    const QImage& low_mask(int s, int v) const { return low_masks[s - 1][v - 1]; }
    bool has_low() const { return !low_sprites[0][0].isNull(); }
};

} // namespace qor
