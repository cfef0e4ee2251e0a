// SPDX-License-Identifier: MIT
// The tileset's terrain file (QORterrain.inf): the fuzzer's bytes are the file, read for
// a fixed list of set names (a shared name, one with a colon, one in Latin-1). Whatever
// the bytes, every kind gets one entry per set, every height lies from 0 to 100 levels,
// only hexsides are crests, every warning names the file, and reading again gives the
// same. Then a small map with every set on it judges its lines of sight with those
// heights: the same answer from both ends, by the exact rule and its quick form.
#include "fuzzsupport.h"

#include "model/lineofsight.h"
#include "tileset/terrainfile.h"

using namespace qor;
using namespace qor::fuzz;

namespace {

/// A terrain file is a few hundred bytes; a few kilobytes reach every rule.
constexpr std::size_t kMaxInput = 16384;

TerrainSetNames names() {
    TerrainSetNames n;
    n.grounds = {QStringLiteral("Clear"), QStringLiteral("Built-up"), QStringLiteral("Water")};
    n.features = {QStringLiteral("Light Woods"), QStringLiteral("Heavy Woods"),
                  QStringLiteral("Woods"),       QStringLiteral("woods"),
                  QStringLiteral("Odd: Name"),   QStringLiteral("For\u00eat")};
    n.hexsides = {QStringLiteral("Stone Wall"), QStringLiteral("Cliff"), QStringLiteral("Hedge")};
    return n;
}

void check_list(const std::vector<SetTerrain>& list, qsizetype count, bool crest_allowed) {
    QOR_FUZZ_CHECK(qsizetype(list.size()) == count, QStringLiteral("%1 entries").arg(list.size()));
    for (const SetTerrain& s : list) {
        QOR_FUZZ_CHECK(s.height >= 0 && s.height <= kMaxSetHeight,
                       QStringLiteral("height %1").arg(s.height));
        QOR_FUZZ_CHECK(crest_allowed || !s.crest, QStringLiteral("a crest that is no hexside"));
    }
}

/// A 5 by 4 map with the sets spread over it, levels from -2 to 2, a hexside on every
/// other edge.
HexMap map_of(const TerrainSetNames& n) {
    hexcell blank;
    blank.level = kLevelZero;
    blank.feature = kNoFeature;
    HexMap map(5, 4, blank);
    int i = 0;
    for (int c = 1; c <= 5; ++c)
        for (int r = 1; r <= 4; ++r, ++i) {
            hexcell& cell = map.at(c, r);
            cell.level = std::uint8_t(int(kLevelZero) + i % 5 - 2);
            cell.ground = std::uint8_t(i % n.grounds.size());
            cell.feature = i % 3 == 0 ? kNoFeature : std::uint8_t(i % n.features.size());
            if (i % 2 == 0)
                map.hexsides().set({c, r}, 1 + i % 3, std::uint8_t(i % n.hexsides.size()));
        }
    return map;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > kMaxInput)
        return -1;
    const QByteArray file(reinterpret_cast<const char*>(data), qsizetype(size));
    const TerrainSetNames n = names();
    const TilesetTerrain t = read_terrain_file(file, n);
    QOR_FUZZ_CHECK(t.from_file, QStringLiteral("not from the file"));
    check_list(t.grounds, n.grounds.size(), false);
    check_list(t.features, n.features.size(), false);
    check_list(t.hexsides, n.hexsides.size(), true);
    QOR_FUZZ_CHECK(t.warnings.size() <= kMaxTerrainWarnings + 1,
                   QStringLiteral("%1 warnings").arg(t.warnings.size()));
    for (const QString& w : t.warnings)
        QOR_FUZZ_CHECK(w.startsWith(QStringLiteral("QORterrain.inf")), w);
    const TilesetTerrain again = read_terrain_file(file, n);
    QOR_FUZZ_CHECK(again.grounds == t.grounds && again.features == t.features &&
                       again.hexsides == t.hexsides && again.warnings == t.warnings,
                   QStringLiteral("read twice, read differently"));

    Tileset tiles;
    tiles.terrain = t;
    const HexMap map = map_of(n);
    const SightTerrain terrain(map, tiles);
    const SightOptions options{50, 120, size % 2 == 1};
    const SightOptions back{120, 50, options.strict};
    for (int a = 0; a < 20; ++a)
        for (int b = 0; b < 20; ++b) {
            const HexCoord from{1 + a / 4, 1 + a % 4};
            const HexCoord to{1 + b / 4, 1 + b % 4};
            const bool seen = line_of_sight(terrain, from, to, options).clear;
            QOR_FUZZ_CHECK(seen == line_of_sight(terrain, to, from, back).clear &&
                               seen == can_see(terrain, from, to, options) &&
                               seen == can_see(terrain, to, from, back),
                           QStringLiteral("the line from %1,%2 to %3,%4")
                               .arg(from.col)
                               .arg(from.row)
                               .arg(to.col)
                               .arg(to.row));
        }
    return 0;
}
