// SPDX-License-Identifier: MIT
#include "view/hexrenderer.h"

#include "model/neighbourcells.h"
#include "view/bandcomposer.h"
#include "view/hexcompositor.h"
#include "view/hexgeometry.h"
#include "view/labelplaces.h"
#include "view/textlayer.h"

#include <algorithm>

namespace qor {

namespace {

/// Ground set 2 is the tileset's water picture.
constexpr int kWaterGround = 2;

/// One hex being composed: where it goes and what it reads. Every list access goes
/// through the checked helpers below, so no map or tileset content can make the
/// drawing read outside the loaded lists: a layer that names no loaded entry is left out.
struct HexPainter {
    QImage& target;
    QPoint place; ///< top-left of the hex picture in target pixels
    const QORvars& s;
    const hexcell& hex;
    const Tileset& pictures; ///< the sets as s.tiles, their pictures at `scale`
    int scale;

    const Tileset& tiles() const { return pictures; }
    /// Zone sets whose flags a hex can carry.
    int zone_limit() const { return std::min(tiles().zone_count(), kZoneFlags); }

    void paint(const QImage& picture, const QImage& mask) const {
        Paint_Hex(target, picture, mask, place);
    }

    /// The sprite of ground set `index`, or nullptr when none is loaded under it.
    const QImage* ground_sprite(int index) const {
        if (index < 0 || index >= tiles().ground_count())
            return nullptr;
        return &tiles().groundsets[std::size_t(index)].sprite;
    }
};

bool under_water(const QORvars& s, const hexcell& hex) {
    return int(hex.level) < s.water_level + int(kLevelZero);
}

/// The edge variant from whether the sides before and after carry the edge too.
int edge_variant(bool before, bool after) {
    if (before)
        return after ? 1 : 3;
    return after ? 2 : 4;
}

/// Step 1: the ground, or the water, through the ground mask. Returns e, the first zone
/// set whose edges are drawn on this hex.
int paint_ground(const HexPainter& hp, bool wet) {
    const hexcell& h = hp.hex;
    const QImage* picture = hp.ground_sprite(h.ground);
    int e = 1;
    // A zone set with its own ground replaces the hex's ground; the last one wins.
    for (int k = 0; k < hp.zone_limit(); ++k) {
        const zoneset& zone = hp.tiles().zonesets[std::size_t(k)];
        if (zone.ground_index != 0 && h.zone[k]) {
            picture = hp.ground_sprite(zone.ground_index);
            e = k;
        }
    }
    if (wet) {
        picture = hp.ground_sprite(kWaterGround);
        for (int k = 0; k < hp.zone_limit(); ++k) {
            const zoneset& zone = hp.tiles().zonesets[std::size_t(k)];
            if (zone.water_index != 0 && h.zone[k])
                picture = hp.ground_sprite(zone.water_index);
        }
    }
    if (picture)
        hp.paint(*picture, hp.tiles().ground_mask);
    return e;
}

/// Step 3: the edges that zones of the neighbours throw onto a hex outside them.
void paint_zone_edges(const HexPainter& hp, const NeighbourCells& nb, int e) {
    for (int side = 1; side <= kSides; ++side) {
        for (int j = std::max(e, 0); j < hp.zone_limit(); ++j) {
            if (!nb[std::size_t(side)].zone[j] || hp.hex.zone[j])
                continue;
            const zoneset& zone = hp.tiles().zonesets[std::size_t(j)];
            if (!zone.has_pieces())
                continue;
            const int v =
                edge_variant(nb[std::size_t(side - 1)].zone[j], nb[std::size_t(side + 1)].zone[j]);
            hp.paint(zone.sprite(side, v), zone.mask(side, v));
        }
    }
}

/// Step 4: the hill set of the hex: that of its last zone set (from 1) naming one.
int hill_set_of(const HexPainter& hp) {
    int h = 0;
    for (int k = 1; k < hp.zone_limit(); ++k) {
        const zoneset& zone = hp.tiles().zonesets[std::size_t(k)];
        if (zone.hills_index != 0 && hp.hex.zone[k])
            h = zone.hills_index;
    }
    return h;
}

/// Step 5: hill edges on every side whose neighbour lies lower.
void paint_hill_edges(const HexPainter& hp, const NeighbourCells& nb) {
    const int h = hill_set_of(hp);
    if (h >= hp.tiles().hill_count())
        return;
    const zoneset& hills = hp.tiles().hillsets[std::size_t(h)];
    const int level = hp.hex.level;
    for (int side = 1; side <= kSides; ++side) {
        if (level <= nb[std::size_t(side)].level)
            continue;
        const int v = edge_variant(level > nb[std::size_t(side - 1)].level,
                                   level > nb[std::size_t(side + 1)].level);
        hp.paint(hills.sprite(side, v), hills.mask(side, v));
    }
}

/// Step 6: roads and rivers; the joint (piece 7) goes over every side piece.
void paint_roads(const HexPainter& hp) {
    const int road_sets = std::min(hp.tiles().road_count(), kRoadSets);
    for (int r = 1; r <= road_sets; ++r) {
        const roadset& road = hp.tiles().roadsets[std::size_t(r - 1)];
        for (int side = 1; side <= kSides; ++side) {
            if (!hp.hex.road(r, side))
                continue;
            hp.paint(road.sprite(side), road.mask(side));
            hp.paint(road.sprite(kRoadPieces), road.mask(kRoadPieces));
        }
    }
}

/// Step 7: the feature.
void paint_feature(const HexPainter& hp) {
    const int f = hp.hex.feature;
    if (f == kNoFeature || f >= hp.tiles().feature_count())
        return;
    const featureset& feature = hp.tiles().featuresets[std::size_t(f)];
    hp.paint(feature.sprite, feature.mask);
}

/// Steps 8 and 9: a black shadow of the text, then the text in the map font's colour.
/// Both share the room from the lower right of the two points to the picture's edge, so
/// a label too large for its hex shrinks, shadow and all, instead of losing letters.
void paint_label(const HexPainter& hp, const QString& text, QPoint shadow, QPoint at) {
    const QFont& font = hp.s.map_font.font;
    const QSize room(kHexPictureWidth - std::max(shadow.x(), at.x()),
                     kHexPictureHeight - std::max(shadow.y(), at.y()));
    paint_text(hp.target, hp.place, text, font, shadow, qRgb(0, 0, 0), room, hp.scale);
    paint_text(hp.target, hp.place, text, font, at, hp.s.map_font.color.rgb(), room, hp.scale);
}

} // namespace

void Refresh_hex(QImage& target, QPoint origin, const QORvars& s, int col, int row) {
    refresh_hex_drawn(target, origin, s, col, row, HexDrawing{});
}

void refresh_hex_drawn(QImage& target, QPoint origin, const QORvars& s, int col, int row,
                       const HexDrawing& how) {
    if (!s.hexmap.contains(col, row))
        return;
    const int scale = std::max(how.scale, 1);
    const QPoint place = hex_picture_rect(col, row).topLeft() * scale - origin;
    // A hex wholly outside the target leaves it untouched; skip its work.
    if (!QRect(place, QSize(kHexPictureWidth, kHexPictureHeight) * scale).intersects(target.rect()))
        return;
    const hexcell& hex = s.hexmap.at(col, row);
    const HexPainter hp{target, place, s, hex, how.pictures ? *how.pictures : s.tiles, scale};
    const bool wet = under_water(s, hex);

    const int e = paint_ground(hp, wet);
    const NeighbourCells nb = check_Sides(s.hexmap, col, row);
    paint_zone_edges(hp, nb, e);
    paint_hill_edges(hp, nb);
    if (!wet || s.underwater_roads)
        paint_roads(hp);
    if (!wet || s.underwater_features)
        paint_feature(hp);
    if (!how.labels)
        return;
    if (hex.level_tag)
        paint_label(hp, level_tag_text(hex.level), kLevelTagShadow, kLevelTagText);
    if (s.hex_numbering)
        paint_label(hp, hex_number_text(col, row), kHexNumberShadow, kHexNumberText);
}

QImage compose_map_area(const QORvars& s, const QRect& area) {
    QImage image;
    compose_map_area_into(image, s, area);
    return image;
}

} // namespace qor
