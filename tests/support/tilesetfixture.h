// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QString>
#include <QtGlobal>

#include <vector>

// A tiny synthetic tileset written to disk for tests.
//
// Every picture is recognisable by colour, so that a test can tell which picture, which
// sheet piece or which layer ended up where:
//
//  - masks/ground.bmp: black inside a flat-topped hexagon (or the whole box, see
//    TinyTilesetOptions::hex_ground_mask), white outside.
//  - ground k: sprites/groundk.bmp filled with groundColour(k) where the ground mask is
//    black and black elsewhere (the mask rule).
//  - feature k: a square featurePatch() of featureColour(k) on black; its mask is black
//    on the patch and white elsewhere.
//  - hill set h and zone set z (sheet 236x306, 4 columns by 6 rows): piece (s, v) is a
//    square sidePatch(s) near the midpoint of side s in hillPieceColour(h, s, v) or
//    zonePieceColour(z, s, v), black elsewhere; the mask sheet is black on each patch.
//  - road set r (sheet 413x51): piece k (1..6) is sidePatch(k), piece 7 is centrePatch(),
//    in roadPieceColour(r, k); masks as above.
//  - hexside set e (sheets as a hill set's): piece (s, v) is sidePatch(s) in
//    hexsidePieceColour(e, s, v); masks as above; icons and toolbar pictures as a road's.
//    The sets listed in TinyTilesetOptions::low_hexsides also have lower-side sheets
//    "hexsideK_low": piece (s, v) is lowSidePatch(s) in hexsideLowPieceColour(e, s, v).
//  - icons (65x57) and toolbar pictures (16x16) are solid iconColour / toolbarColour.
//
// Base names are "groundK", "featureK", "hillK", "zoneK" (sheets) with icon base name
// "zoneiconK", and "roadK"; display names are "Ground K", "Feature K", "Hill K",
// "Zone K", "Road K"; hexside sets are "hexsideK", "Hexside K", after the roads. The information
// file lists the records kind by kind with CR LF line ends. Pictures are written as 24-bit Windows
// bitmaps.
namespace qor::test {

/// Kinds of set, for iconColour() and toolbarColour().
enum class TinyKind { Ground, Feature, Hill, Zone, Road, Fixed, Hexside };

/// One "[ZONE]" record of the tiny tileset.
struct TinyZone {
    bool has_sheets = true; ///< false writes "-" as the sheet name
    int ground_index = 0;
    int water_index = 0;
    int hills_index = 0;
    int default_on = 0;
};

/// What writeTinyTileset() writes. The defaults meet the minimums of a usable tileset:
/// three grounds (ground 2 is the water), seven features, one hill set, a base zone
/// plus one zone with sheets, and two road sets (river and road).
struct TinyTilesetOptions {
    int grounds = 3;
    int features = 7;
    int hills = 1;
    int roads = 2;
    /// "[HEXSIDE]" records, written after the roads.
    int hexsides = 0;
    /// Hexside sets that get lower-side sheets ("hexsideK_low").
    std::vector<int> low_hexsides;
    /// Zone 0 is the base zone: "-" sheets, default on.
    std::vector<TinyZone> zones = {TinyZone{false, 0, 0, 0, 1}, TinyZone{}};
    /// true: hexagon-shaped ground mask; false: the whole 59x51 box is covered.
    bool hex_ground_mask = true;
    /// Write QORtiles.inf (false: only the pictures).
    bool write_info_file = true;
    /// Colours of the ground pictures by index; indices beyond the list use groundColour().
    std::vector<QRgb> ground_colours;
    /// Colours of the feature patches by index; indices beyond the list use featureColour().
    std::vector<QRgb> feature_colours;

    /// The colour ground `k` is drawn in with these options.
    QRgb groundColourOf(int k) const;
    /// The colour of feature `k`'s patch with these options.
    QRgb featureColourOf(int k) const;

    /// The defaults with `count` zones: zone 0 the base zone, the others with sheets.
    static TinyTilesetOptions withZones(int count);
};

/// Writes the tileset into `dir` (created when missing; sub-folders sprites, masks,
/// icons, toolbar). Returns an empty string on success, otherwise what failed.
QString writeTinyTileset(const QString& dir, const TinyTilesetOptions& options = {});

/// The text of QORtiles.inf that writeTinyTileset() writes for `options`.
QByteArray tinyTilesetInfo(const TinyTilesetOptions& options);

/// `image` with every pixel made a `factor` by `factor` block (Format_RGB32).
QImage blockEnlarged(const QImage& image, int factor);

/// Writes the high-resolution folder "hires" of the tileset in `dir`: for every picture
/// of its sprites, masks, icons and toolbar folders, the same picture enlarged 4 times
/// into blocks under the same relative path. Returns an empty string on success,
/// otherwise what failed.
QString writePlainHires(const QString& dir);

/// Writes `image` as a 24-bit Windows bitmap at `path`, creating its folder. True on success.
bool writeBmp(const QString& path, const QImage& image);

// The pictures, as written (all Format_RGB32).
QImage groundMaskImage(bool hexagon = true);
QImage groundSprite(int k, bool hexagon = true);
QImage groundSpriteIn(QRgb colour, bool hexagon = true);
QImage featureSprite(int k);
QImage featureSpriteIn(QRgb colour);
QImage featureMask();
QImage hillSheet(int h);
QImage zoneSheet(int z);
QImage edgeMaskSheet();
QImage roadSheet(int r);
QImage roadMaskSheet();
QImage hexsideSheet(int e);
QImage hexsideLowSheet(int e);
QImage lowEdgeMaskSheet();
QImage solidImage(int width, int height, QRgb colour);

// Where the coloured patches are, inside a 59x51 picture.
QRect featurePatch();
QRect sidePatch(int side);    ///< side 1..6
QRect lowSidePatch(int side); ///< side 1..6: a smaller patch inside sidePatch(side)
QRect centrePatch();

// The colours; every one of them is distinct from the others and from black and white
// for the counts a test will use (indices below 16).
QRgb groundColour(int k);
QRgb featureColour(int k);
QRgb hillPieceColour(int h, int side, int variant);
QRgb zonePieceColour(int z, int side, int variant);
QRgb roadPieceColour(int r, int piece);
QRgb hexsidePieceColour(int e, int side, int variant);
QRgb hexsideLowPieceColour(int e, int side, int variant);
QRgb iconColour(TinyKind kind, int k);
QRgb toolbarColour(TinyKind kind, int k);
/// Colours of the four fixed icons: 0 clear, 1 Raise, 2 lower, 3 tags.
QRgb fixedIconColour(int which);

} // namespace qor::test
