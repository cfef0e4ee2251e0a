// SPDX-License-Identifier: MIT
#include "support/renderfixture.h"

#include <QRandomGenerator>

#include "model/hexgeometry.h"
#include "support/tilesetfixture.h"
#include "view/hexcompositor.h"
#include "view/mapcompose.h"

namespace qor::test {

namespace {

// Makes repeatable tilesets, maps and scenes for the drawing tests, and the pictures to compare.
// Every pattern and random map comes from a seed, so the same arguments give the same pixels in
// each run. A test can stack layers by hand with paintLayers, let compose_hex draw the same hex
// through composeHexAlone, and count the differences with differingPixels. The layer functions
// return pointers into the tileset, which must stay alive and unchanged while they are used.
constexpr QRgb kBlack = 0xff000000;
constexpr QRgb kWhite = 0xffffffff;

/// A small deterministic generator (xorshift32); never returns to 0.
struct Random {
    quint32 state;
    explicit Random(quint32 seed) : state(seed * 2654435761u + 0x9e3779b9u) {
        // Shifts and xors turn 0 into 0 again, so a zero state would make next() return 0 for
        // ever.
        if (state == 0)
            state = 1;
    }
    quint32 next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    // Gives 0..n-1. n must be above 0, since the remainder by 0 is undefined; callers check their
    // counts first.
    int below(int n) { return int(next() % quint32(n)); }
};

// Gives each picture its own seed while the indices stay small: kind 4, entry 1, side 2, variant 3
// gives 4000012 + 10007 + 202 + 3 = 4010224. The kind keeps equal indices in different lists
// apart.
quint32 seedOf(int kind, int a, int b = 0, int c = 0) {
    return quint32(kind * 1000003 + a * 10007 + b * 101 + c);
}

} // namespace

// Each pixel takes two draws, covered or not, so with the same seed a higher percent only adds
// covered pixels and leaves the colours of the others as they were. 100 covers every pixel, as
// below(100) ends at 99.
PatternLayer patternLayer(quint32 seed, int percent) {
    Random random(seed);
    PatternLayer layer{QImage(kHexPictureWidth, kHexPictureHeight, QImage::Format_RGB32),
                       QImage(kHexPictureWidth, kHexPictureHeight, QImage::Format_RGB32)};
    for (int y = 0; y < kHexPictureHeight; ++y) {
        for (int x = 0; x < kHexPictureWidth; ++x) {
            const bool covered = random.below(100) < percent;
            // Colours keep at least one channel bright so they never come out black.
            const QRgb colour = kBlack | (random.next() & 0xffffff) | 0x000080;
            // Mask and picture must agree: black mask with a colour where covered, white mask with
            // black picture elsewhere.
            layer.mask.setPixel(x, y, covered ? kBlack : kWhite);
            layer.picture.setPixel(x, y, covered ? colour : kBlack);
        }
    }
    return layer;
}

Tileset renderTileset(const RenderTilesetCounts& counts) {
    Tileset t;
    t.ground_mask = groundMaskImage(true);
    for (int k = 0; k < counts.grounds; ++k) {
        groundset g;
        // A ground covers its whole hexagon: a pattern of colours, black outside.
        const PatternLayer colours = patternLayer(seedOf(1, k), 100);
        g.sprite = colours.picture;
        // Any mask pixel other than opaque black counts as outside the hexagon.
        for (int y = 0; y < kHexPictureHeight; ++y)
            for (int x = 0; x < kHexPictureWidth; ++x)
                if (t.ground_mask.pixel(x, y) != kBlack)
                    g.sprite.setPixel(x, y, kBlack);
        g.name = QStringLiteral("Ground %1").arg(k);
        t.groundsets.push_back(g);
    }
    for (int f = 0; f < counts.features; ++f) {
        featureset fs;
        const PatternLayer p = patternLayer(seedOf(2, f));
        fs.sprite = p.picture;
        fs.mask = p.mask;
        t.featuresets.push_back(fs);
    }
    // Serves hills and zones alike, since both lists hold zonesets. Sides and variants count from
    // 1, the arrays from 0.
    auto edgeSet = [](int kind, int index) {
        zoneset z;
        for (int s = 1; s <= kSides; ++s) {
            for (int v = 1; v <= kEdgeVariants; ++v) {
                const PatternLayer p = patternLayer(seedOf(kind, index, s, v));
                z.sprites[s - 1][v - 1] = p.picture;
                z.masks[s - 1][v - 1] = p.mask;
            }
        }
        return z;
    };
    for (int h = 0; h < counts.hills; ++h)
        t.hillsets.push_back(edgeSet(3, h));
    // Zone 0 gets no edge pictures but keeps its place, so zone numbers still match list
    // positions.
    for (int z = 0; z < counts.zones; ++z)
        t.zonesets.push_back(z == 0 ? zoneset{} : edgeSet(4, z));
    for (int r = 0; r < counts.roads; ++r) {
        roadset rs;
        for (int k = 1; k <= kRoadPieces; ++k) {
            const PatternLayer p = patternLayer(seedOf(5, r, k));
            rs.sprites[k - 1] = p.picture;
            rs.masks[k - 1] = p.mask;
        }
        t.roadsets.push_back(rs);
    }
    for (int e = 0; e < counts.hexsides; ++e) {
        hexsideset hs;
        for (int s = 1; s <= kSides; ++s) {
            for (int v = 1; v <= kEdgeVariants; ++v) {
                const PatternLayer p = patternLayer(seedOf(6, e, s, v));
                hs.sprites[s - 1][v - 1] = p.picture;
                hs.masks[s - 1][v - 1] = p.mask;
                // Only hexside set 1 gets low pictures, so a tileset needs at least two hexside
                // sets to have one with them and one without. Kind 7 makes them differ from the
                // normal pictures of the same side and variant.
                if (e != 1)
                    continue;
                const PatternLayer low = patternLayer(seedOf(7, e, s, v));
                hs.low_sprites[s - 1][v - 1] = low.picture;
                hs.low_masks[s - 1][v - 1] = low.mask;
            }
        }
        hs.name = QStringLiteral("Hexside %1").arg(e);
        t.hexsidesets.push_back(hs);
    }
    return t;
}

// All grounds share the tileset's one mask, while the other layers bring their own.
LayerRef groundLayer(const Tileset& t, int k) {
    return {&t.groundsets.at(std::size_t(k)).sprite, &t.ground_mask};
}
LayerRef featureLayer(const Tileset& t, int f) {
    const featureset& fs = t.featuresets.at(std::size_t(f));
    return {&fs.sprite, &fs.mask};
}
LayerRef zoneEdge(const Tileset& t, int zone, int side, int variant) {
    const zoneset& z = t.zonesets.at(std::size_t(zone));
    return {&z.sprite(side, variant), &z.mask(side, variant)};
}
LayerRef hillEdge(const Tileset& t, int hills, int side, int variant) {
    const zoneset& h = t.hillsets.at(std::size_t(hills));
    return {&h.sprite(side, variant), &h.mask(side, variant)};
}
LayerRef roadPiece(const Tileset& t, int road, int piece) {
    const roadset& r = t.roadsets.at(std::size_t(road));
    return {&r.sprite(piece), &r.mask(piece)};
}

LayerRef hexsidePiece(const Tileset& t, int set, int side, int variant) {
    const hexsideset& e = t.hexsidesets.at(std::size_t(set));
    return {&e.sprite(side, variant), &e.mask(side, variant)};
}
LayerRef hexsideLowPiece(const Tileset& t, int set, int side, int variant) {
    const hexsideset& e = t.hexsidesets.at(std::size_t(set));
    return {&e.low_sprite(side, variant), &e.low_mask(side, variant)};
}

// Paints in list order, so the bottom layer must come first. The size and white ground match
// composeHexAlone, which lets the two results be compared pixel by pixel.
QImage paintLayers(const std::vector<LayerRef>& layers) {
    QImage image(kHexPictureWidth, kHexPictureHeight, QImage::Format_RGB32);
    image.fill(kWhite);
    for (const LayerRef& layer : layers)
        Paint_Hex(image, *layer.picture, *layer.mask, QPoint(0, 0));
    return image;
}

QImage composeHexAlone(const MapScene& s, int col, int row) {
    QImage image(kHexPictureWidth, kHexPictureHeight, QImage::Format_RGB32);
    image.fill(kWhite);
    // The origin is the hex's own corner on the map, which brings its picture to the image's top
    // left; composeWholeMap passes (0, 0) to leave hexes at their map places.
    compose_hex(image, hex_picture_rect(col, row).topLeft(), s, {col, row});
    return image;
}

HexMap plainMap(int width, int height) {
    hexcell fill;
    fill.level = kLevelZero;
    fill.feature = kNoFeature;
    return HexMap(std::uint8_t(width), std::uint8_t(height), fill);
}

// All values come from one generator in a fixed order, so another height or set count also changes
// the hexes drawn later.
HexMap busyMap(int width, int height, const Tileset& t, quint32 seed) {
    HexMap map = plainMap(width, height);
    Random random(seed);
    for (int col = 1; col <= width; ++col) {
        for (int row = 1; row <= height; ++row) {
            hexcell& h = map.at(col, row);
            // below(6) gives 0..5, so levels run from 2 below level zero to 3 above it.
            h.level = std::uint8_t(kLevelZero - 2 + random.below(6));
            if (t.ground_count() > 0)
                h.ground = std::uint8_t(random.below(t.ground_count()));
            h.level_tag = random.below(4) == 0;
            // The smaller count keeps the index inside the hex's zone flags when the tileset has
            // more zones.
            for (int k = 0; k < std::min(t.zone_count(), kZoneFlags); ++k)
                h.zone[k] = random.below(3) == 0;
            const int features = t.feature_count();
            // The count is tested first, so below() is not called with 0 when there are no
            // features.
            h.feature = features > 0 && random.below(2) == 0 ? std::uint8_t(random.below(features))
                                                             : kNoFeature;
            // Each flag is drawn without a look at the neighbour, so a road may leave a hex on one
            // side and not enter the next.
            for (int r = 1; r <= std::min(t.road_count(), kRoadSets); ++r)
                for (int s = 1; s <= kSides; ++s)
                    h.road(r, s) = random.below(5) == 0;
        }
    }
    return map;
}

SceneFixture busyScene(int width, int height, quint32 seed, bool hex_numbering,
                       const Tileset& tiles) {
    SceneFixture s;
    // The tiles must be in place before the map is made, because busyMap picks its indices from
    // their counts.
    s.tiles = tiles;
    s.hexmap = busyMap(width, height, s.tiles, seed);
    s.look.hex_numbering = hex_numbering;
    return s;
}

// Two neighbouring hexes share an edge. Only the hex and side that are the edge's written form get
// a draw, so each edge is decided once and a second draw cannot overwrite it.
void addRandomHexsides(HexMap& map, int sets, int percent, quint32 seed) {
    if (sets <= 0)
        return;
    Random random(seed);
    HexsideMap& edges = map.hexsides();
    for (int col = 1; col <= map.map_width(); ++col)
        for (int row = 1; row <= map.map_height(); ++row)
            for (int side = 1; side <= kSides; ++side)
                if (edges.written_form({col, row}, side) == HexEdge{{col, row}, side} &&
                    random.below(100) < percent)
                    edges.set({col, row}, side, std::uint8_t(random.below(sets)));
}

QImage composeWholeMap(const MapScene& s) {
    QImage image(export_size(s.map_width(), s.map_height()), QImage::Format_RGB32);
    // A new QImage holds undefined pixels; without the fill, places that no hex paints could
    // differ between runs.
    image.fill(kWhite);
    for (int col = 1; col <= s.map_width(); ++col)
        for (int row = 1; row <= s.map_height(); ++row)
            compose_hex(image, QPoint(0, 0), s, {col, row});
    return image;
}

QImage randomImage(QSize size, quint32 seed) {
    QRandomGenerator random(seed);
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, 0xff000000u | random.generate());
    return image;
}

// Returns -1 for different sizes, so a test for equality must ask for exactly 0.
qsizetype differingPixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size())
        return -1;
    // Both become 32-bit pixels so that their lines can be read as QRgb whatever the formats were.
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    qsizetype count = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        // The mask drops the top byte, so alpha never counts as a difference.
        for (int col = 0; col < x.width(); ++col)
            count += (p[col] & 0xffffff) != (q[col] & 0xffffff);
    }
    return count;
}

} // namespace qor::test
