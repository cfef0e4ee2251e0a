// SPDX-License-Identifier: MIT
// The tileset's terrain file (QORterrain.inf): the fuzzer's bytes are the file, read for
// a fixed list of set names (a shared name, one with a colon, one in Latin-1, one with
// " on "). Whatever the bytes, every kind gets one entry per set, every height lies from 0
// to 100 levels, only hexsides are crests, each kind has only its own roles (a step from
// 0 to 100), every rule names sets that exist on the line it came from, every warning
// names the file, and reading again gives the same. Then a small map with every set on it
// judges its lines of sight with those heights: the same answer from both ends, by the
// exact rule and its quick form; and the map checks find on it what they find again
// after its hexes change one by one.
#include "fuzzsupport.h"

#include "model/checkterrain.h"
#include "model/lineofsight.h"
#include "model/mapchecker.h"
#include "tileset/terrainfile.h"
#include "tileset/terrainroles.h"
#include "tileset/terrainrules.h"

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
    n.zones = {QStringLiteral("Base Zone"), QStringLiteral("Blue"), QStringLiteral("Red on Hill")};
    n.roads = {QStringLiteral("River"), QStringLiteral("Road")};
    return n;
}

/// Each kind's roles are its own: grounds water, wet, passable, step; features building,
/// passable; zones setup; roads river; hexsides role, passable.
void check_roles(const std::vector<SetTerrain>& list, const char* kind, bool ground, bool feature,
                 bool zone, bool road, bool hexside) {
    for (const SetTerrain& s : list) {
        const SetRoles& r = s.roles;
        const QString where = QLatin1StringView(kind);
        QOR_FUZZ_CHECK(ground || (!r.water && !r.wet && !r.step), where);
        QOR_FUZZ_CHECK(feature || !r.building, where);
        QOR_FUZZ_CHECK(zone || !r.setup, where);
        QOR_FUZZ_CHECK(road || !r.river, where);
        QOR_FUZZ_CHECK(hexside || !r.role, where);
        QOR_FUZZ_CHECK(ground || feature || hexside || !r.passable, where);
        QOR_FUZZ_CHECK(!r.step || (*r.step >= 0 && *r.step <= kMaxStepRule),
                       QString::number(r.step.value_or(-1)));
        QOR_FUZZ_CHECK(!r.role || int(*r.role) <= int(HexsideRole::River), where);
    }
}

void check_rules(const TilesetTerrain& t, const TerrainSetNames& n, int lines) {
    QOR_FUZZ_CHECK(int(t.rules.size()) <= kMaxTerrainRules, QString::number(t.rules.size()));
    int line = 0;
    for (const TerrainRule& rule : t.rules) {
        QOR_FUZZ_CHECK(!rule.features.empty() && !rule.grounds.empty(), QString());
        for (const int k : rule.features)
            QOR_FUZZ_CHECK(k >= 0 && k < n.features.size(), QString::number(k));
        for (const int k : rule.grounds)
            QOR_FUZZ_CHECK(k >= 0 && k < n.grounds.size(), QString::number(k));
        QOR_FUZZ_CHECK(int(rule.severity) <= int(RuleSeverity::Note), QString());
        QOR_FUZZ_CHECK(rule.line > line && rule.line <= lines, QString::number(rule.line));
        line = rule.line;
    }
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
    check_list(t.zones, n.zones.size(), false);
    check_list(t.roads, n.roads.size(), false);
    check_roles(t.grounds, "ground", true, false, false, false, false);
    check_roles(t.features, "feature", false, true, false, false, false);
    check_roles(t.zones, "zone", false, false, true, false, false);
    check_roles(t.roads, "road", false, false, false, true, false);
    check_roles(t.hexsides, "hexside", false, false, false, false, true);
    check_rules(t, n, int(file.count('\n') + file.count('\r') + 1));
    QOR_FUZZ_CHECK(t.warnings.size() <= kMaxTerrainWarnings + 1,
                   QStringLiteral("%1 warnings").arg(t.warnings.size()));
    for (const QString& w : t.warnings)
        QOR_FUZZ_CHECK(w.startsWith(QStringLiteral("QORterrain.inf")), w);
    const TilesetTerrain again = read_terrain_file(file, n);
    QOR_FUZZ_CHECK(again.grounds == t.grounds && again.features == t.features &&
                       again.hexsides == t.hexsides && again.zones == t.zones &&
                       again.roads == t.roads && again.rules == t.rules &&
                       again.warnings == t.warnings,
                   QStringLiteral("read twice, read differently"));

    Tileset tiles;
    tiles.terrain = t;
    for (const QString& name : n.grounds)
        tiles.groundsets.push_back(groundset{{}, {}, {}, name});
    for (const QString& name : n.features)
        tiles.featuresets.push_back(featureset{{}, {}, {}, {}, name});
    for (const QString& name : n.zones) {
        zoneset z;
        z.name = name;
        tiles.zonesets.push_back(z);
    }
    for (const QString& name : n.roads) {
        roadset r;
        r.name = name;
        tiles.roadsets.push_back(r);
    }
    for (const QString& name : n.hexsides) {
        hexsideset h;
        h.name = name;
        tiles.hexsidesets.push_back(h);
    }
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

    // The map checks with the file's roles and rules: zones and roads on the map, then
    // each hex raised in turn, checked again from it alone and as a whole.
    HexMap checked = map;
    for (int i = 0; i < 20; ++i) {
        hexcell& cell = checked.at(1 + i / 4, 1 + i % 4);
        cell.zone[1 + i % 2] = i % 3 != 0;
        if (i % 4 != 3)
            cell.road(1 + i % 2, SouthEast) = cell.road(1 + i % 2, South) = true;
    }
    const CheckTerrain roles = CheckTerrain::of(tiles);
    MapChecker live;
    live.checkAll(CheckContext(checked, tiles, roles));
    for (int i = 0; i < 20; ++i) {
        const HexCoord hex{1 + i / 4, 1 + i % 4};
        checked.at(hex).level = std::uint8_t(checked.at(hex).level + 3);
        live.recheck(CheckContext(checked, tiles, roles), {hex});
        MapChecker full;
        full.checkAll(CheckContext(checked, tiles, roles));
        QOR_FUZZ_CHECK(live.problems() == full.problems(),
                       QStringLiteral("the check after %1,%2 changed").arg(hex.col).arg(hex.row));
    }
    return 0;
}
