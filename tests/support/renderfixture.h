// SPDX-License-Identifier: MIT
#pragma once

#include "model/hexmap.h"
#include "model/maplook.h"
#include "tileset/tileset.h"
#include "view/mapscene.h"

#include <QImage>
#include <QPoint>

#include <vector>

// An in-memory tileset for pixel tests of the drawing. Every picture and mask is a
// distinct pseudo-random pattern: the mask is black on about half of its pixels, the
// picture a random colour there and black elsewhere. Composing any other list of layers,
// in any other order, gives a different picture, so comparing a composed hex with the
// expected layers painted one by one tells presence and order of every layer.
namespace qor::test {

/// A map, a tileset and a look owned together, for the tests that draw: it stands for a
/// scene wherever one is asked for.
struct SceneFixture {
    HexMap hexmap;
    Tileset tiles;
    MapLook look;

    MapScene scene() const { return {hexmap, tiles, look}; }
    operator MapScene() const { return scene(); }
    std::uint8_t map_width() const { return hexmap.map_width(); }
    std::uint8_t map_height() const { return hexmap.map_height(); }
};

/// How many sets of each kind renderTileset() makes.
struct RenderTilesetCounts {
    int grounds = 4;
    int features = 3;
    int hills = 2;
    int zones = 5; ///< entry 0 is the base zone, without pieces
    int roads = 2;
    int hexsides = 3; ///< set 1 has lower-side pieces, the others none
};

/// A tileset of pattern pictures; the ground mask is the flat-topped hexagon.
Tileset renderTileset(const RenderTilesetCounts& counts = {});

/// A 59 by 51 mask black on about `percent` of its pixels, and a picture to go with it.
struct PatternLayer {
    QImage picture;
    QImage mask;
};
PatternLayer patternLayer(quint32 seed, int percent = 50);

/// One layer to expect: a picture and the mask it is drawn through.
struct LayerRef {
    const QImage* picture = nullptr;
    const QImage* mask = nullptr;
};
LayerRef groundLayer(const Tileset& t, int k);
LayerRef featureLayer(const Tileset& t, int f);
LayerRef zoneEdge(const Tileset& t, int zone, int side, int variant);
LayerRef hillEdge(const Tileset& t, int hills, int side, int variant);
LayerRef roadPiece(const Tileset& t, int road, int piece);
LayerRef hexsidePiece(const Tileset& t, int set, int side, int variant);
LayerRef hexsideLowPiece(const Tileset& t, int set, int side, int variant);

/// A white 59 by 51 picture with the layers painted on it in order.
QImage paintLayers(const std::vector<LayerRef>& layers);

/// The hex at col, row composed alone into a white 59 by 51 picture of its own.
QImage composeHexAlone(const MapScene& s, int col, int row);

/// A map of width by height hexes, each at level 0 with ground 0 and no feature.
HexMap plainMap(int width, int height);

/// A busy map: every hex with a ground, zones, levels, roads, features and tags, all
/// drawn from a seeded generator over the sets of `t`.
HexMap busyMap(int width, int height, const Tileset& t, quint32 seed = 1);

/// A busy map of width by height hexes from `seed` (busyMap()) over `tiles`, in the
/// default look with hex numbers on or off.
SceneFixture busyScene(int width, int height, quint32 seed, bool hex_numbering = false,
                       const Tileset& tiles = renderTileset());

/// Sets about `percent` of the map's edges, border edges included, to random sets from 0
/// to `sets` - 1, from a seeded generator; every edge once.
void addRandomHexsides(HexMap& map, int sets, int percent, quint32 seed = 1);

/// The whole map picture composed at once: white, then every hex in drawing order.
QImage composeWholeMap(const MapScene& s);

/// A picture of random opaque colours, the same for the same seed.
QImage randomImage(QSize size, quint32 seed);

/// Pixels where two pictures differ (sizes must match; -1 when they do not).
qsizetype differingPixels(const QImage& a, const QImage& b);

} // namespace qor::test
