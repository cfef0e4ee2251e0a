// SPDX-License-Identifier: MIT
// The map checks on small maps of the default tileset: each case shows one problem or
// its absence; messages; the problems of reading a file; switches; the tileset's own
// rules; and the incremental check against a full one after random strokes.
#include "model/checkcatalogue.h"
#include "model/checkterrain.h"
#include "model/hexlabels.h"
#include "model/mapchecker.h"
#include "model/maploadwarnings.h"
#include "model/problemtext.h"
#include "support/checkcases.h"
#include "tileset/loadgraphics.h"

#include <QTest>

#include <random>

using namespace qor;
using namespace qor::test;

namespace {

/// "level-step 0101/3": the check and the place, as the case table writes them.
QString key_of(const MapProblem& p) {
    QString key = check_key(p.check) + u' ' + place_text(p.place);
    if (p.place.kind == ProblemPlace::Kind::Map)
        key += u'-';
    if (p.place.kind == ProblemPlace::Kind::Edge)
        key += u'/' + QString::number(p.place.side);
    return key;
}

QStringList keys_of(const std::vector<MapProblem>& problems) {
    QStringList keys;
    for (const MapProblem& p : problems)
        keys << key_of(p);
    keys.sort();
    return keys;
}

} // namespace

class TestMapChecks : public QObject {
    Q_OBJECT

    Tileset tiles_;
    CheckTerrain terrain_;

    CheckContext context(const HexMap& map, int water_level = 0) const {
        CheckWater water;
        water.water_level = water_level;
        return CheckContext(map, tiles_, terrain_, water);
    }

    std::vector<MapProblem> check(const HexMap& map, int water_level = 0,
                                  const CheckTerrain* terrain = nullptr) const {
        CheckWater water;
        water.water_level = water_level;
        const CheckContext c(map, tiles_, terrain ? *terrain : terrain_, water);
        MapChecker checker;
        checker.checkAll(c);
        return checker.problems();
    }

private slots:
    void initTestCase() {
        QCOMPARE(Loadgraphics(QStringLiteral(QOR_DEFAULT_TILESET_DIR), tiles_), std::nullopt);
        terrain_ = CheckTerrain::of(tiles_);
    }

    void rolesOfTheDefaultTileset() {
        // Water grounds, buildings, setup areas, rivers and the hexsides' roles, found by
        // the sets' names.
        QCOMPARE(terrain_.grounds.size(), std::size_t(tiles_.ground_count()));
        for (int g = 0; g < tiles_.ground_count(); ++g) {
            QCOMPARE(terrain_.ground(g).water, g == 2 || g == 3);
            QCOMPARE(terrain_.ground(g).passable, g != 2 && g != 3);
            QCOMPARE(terrain_.ground(g).wet, g == dt::Swamp);
        }
        for (int f = 0; f < tiles_.feature_count(); ++f)
            QCOMPARE(terrain_.feature(f).building, f >= 3 && f <= 7); // with the fortification
        for (int z = 0; z < tiles_.zone_count(); ++z)
            QCOMPARE(terrain_.zone(z).setup, z == dt::BlueArea || z == dt::RedArea);
        for (int r = 0; r < tiles_.road_count(); ++r)
            QCOMPARE(terrain_.road(r).river, r == dt::River - 1 || r == dt::Stream - 1);
        const HexsideRole roles[] = {HexsideRole::None,  HexsideRole::None,  HexsideRole::None,
                                     HexsideRole::None,  HexsideRole::Cliff, HexsideRole::Crest,
                                     HexsideRole::River, HexsideRole::River, HexsideRole::Bridge,
                                     HexsideRole::Ford};
        QCOMPARE(tiles_.hexside_count(), 10);
        for (int e = 0; e < 10; ++e)
            QCOMPARE(terrain_.hexside(e).role, roles[e]);
        QVERIFY(!terrain_.hexside(dt::Cliff).passable);
        QVERIFY(!terrain_.hexside(dt::SideRiver).passable);
        QVERIFY(terrain_.hexside(dt::SideStream).passable);
    }

    void rolesAndRulesComeFromTheTerrainFile() {
        // The default tileset's terrain file gives the roles by set: renamed after the
        // load, the sets keep them, where the names alone would give none.
        Tileset renamed = tiles_;
        const auto rename = [](auto& sets) {
            for (std::size_t k = 0; k < sets.size(); ++k)
                sets[k].name = QStringLiteral("Set %1").arg(k);
        };
        rename(renamed.groundsets);
        rename(renamed.featuresets);
        rename(renamed.zonesets);
        rename(renamed.roadsets);
        rename(renamed.hexsidesets);
        const CheckTerrain names_only = CheckTerrain::by_name(renamed);
        QCOMPARE(names_only.hexside(dt::Cliff).role, HexsideRole::None);
        QVERIFY(!names_only.zone(dt::BlueArea).setup);
        QVERIFY(names_only.ground(2).water); // the water picture's place
        QVERIFY(!names_only.ground(3).water);
        QCOMPARE(CheckTerrain::of(renamed), terrain_);
        // Its three rules, and the swamp's step.
        QCOMPARE(terrain_.rules.size(), std::size_t(3));
        QCOMPARE(terrain_.ground(dt::Swamp).max_step, 1);
        QCOMPARE(terrain_.step_limit(dt::Swamp, dt::Clear), 1);
        HexMap map = plain_map(1, 1);
        map.at(1, 1).ground = dt::Sand;
        map.at(1, 1).feature = dt::Orchard;
        const std::vector<MapProblem> found = check(map);
        QCOMPARE(found.size(), std::size_t(1));
        QCOMPARE(found[0].severity, Severity::Warning);
        QCOMPARE(problem_line(found[0], tiles_, terrain_),
                 QStringLiteral("0101: Orchard on Sand: orchards grow on dry, open ground"));
    }

    void cases_data() {
        QTest::addColumn<int>("index");
        for (std::size_t i = 0; i < check_cases().size(); ++i)
            QTest::newRow(check_cases()[i].name) << int(i);
    }
    void cases() {
        QFETCH(int, index);
        const CheckCase& t = check_cases()[std::size_t(index)];
        HexMap map = plain_map(t.width, t.height);
        t.build(map);
        QCOMPARE(keys_of(check(map, t.water_level)), t.expectedKeys());
    }

    void messages_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("line");
        const auto row = [](const char* name, const char* line) {
            QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(line);
        };
        row("road link with no road back", "0303: road link to 0302 has no road back");
        row("stray road link", "0303: road link to 0402 has no road back");
        row("dirt track that stops beside a road",
            "0203: dirt track stops here without reaching another road, water, a building or "
            "the map edge");
        row("river that ends in a field",
            "0303: river stops here without reaching another river, water, a building or the "
            "map edge");
        row("three-level step told from the higher hex",
            "0201: drops 3 levels to 0101 with no cliff or crest (the limit is 2)");
        row("cliff on level ground",
            "0101: Cliff to 0201 stands between hexes of the same level (0)");
        row("woods under water", "0101: Light Woods is under water and shows only with Underwater "
                                 "Features");
        row("wall between two hexes under water",
            "0101: Stone Wall to 0201 is under water and shows only with Underwater Roads");
        row("woods on water", "0303: Light Woods stands on Water");
        row("hexside set the tileset lacks", "0101: hexside set 40 to 0201 is not in the tileset");
        row("minefield whose smaller part comes last",
            "0505: Minefield lies in 2 separate parts; the smallest, of 1 hex, starts here");
        row("setup areas behind water",
            "0101: Blue Setup Area cannot reach Red Setup Area over passable ground");
        row("bridge over no river", "0202: Bridge to 0302 has no river or stream on the edges "
                                    "beside it");
        row("bridge that carries no road", "0202: Bridge to 0302 carries no road across");
    }
    void messages() {
        QFETCH(QString, name);
        QFETCH(QString, line);
        const auto it =
            std::find_if(check_cases().begin(), check_cases().end(),
                         [&](const CheckCase& t) { return name == QLatin1StringView(t.name); });
        QVERIFY(it != check_cases().end());
        HexMap map = plain_map(it->width, it->height);
        it->build(map);
        const std::vector<MapProblem> found = check(map, it->water_level);
        QCOMPARE(found.size(), std::size_t(1));
        QCOMPARE(problem_line(found[0], tiles_, terrain_), line);
    }

    void severities() {
        // One-sided links and sets the tileset lacks are errors, zone parts notes.
        QCOMPARE(check_info(CheckId::LinkOneSided).severity, Severity::Error);
        QCOMPARE(check_info(CheckId::UnknownSet).severity, Severity::Error);
        QCOMPARE(check_info(CheckId::ZoneParts).severity, Severity::Note);
        QCOMPARE(check_info(CheckId::LevelStep).severity, Severity::Warning);
        for (int i = 0; i < kCheckCount; ++i) {
            QCOMPARE(int(check_info(CheckId(i)).id), i);
            QCOMPARE(check_by_key(check_key(CheckId(i))), std::optional<CheckId>(CheckId(i)));
        }
        QCOMPARE(check_by_key(u"no-such-check"), std::nullopt);
    }

    void unknownSetsOnHexes() {
        // Maps made in memory can hold what a file reader would have repaired.
        HexMap map = plain_map(3, 1);
        map.at(1, 1).ground = 50;
        map.at(2, 1).feature = 60;
        map.at(3, 1).zone[10] = true;
        map.at(3, 1).road(9, North) = true;
        QCOMPARE(keys_of(check(map)), sorted_keys({"unknown-set 0101", "unknown-set 0201",
                                                   "unknown-set 0301", "unknown-set 0301"}));
    }

    void problemsOfReadingTheFile() {
        // The counts the reader left out are problems of the whole map, listed first.
        HexMap map = plain_map(5, 5);
        road_path(map, {{3, 5}, {3, 4}, {3, 3}}, dt::Road);
        MapLoadWarnings read;
        read.dropped_grounds = 3;
        read.dropped_roads = 1;
        MapChecker checker;
        checker.checkAll(context(map));
        checker.setReadProblems(read);
        const std::vector<MapProblem> found = checker.problems();
        QCOMPARE(found.size(), std::size_t(3));
        QCOMPARE(problem_line(found[0], tiles_, terrain_),
                 QStringLiteral("3 hexes of the file name ground sets the tileset lacks; they "
                                "were read as ground 0"));
        QCOMPARE(problem_line(found[1], tiles_, terrain_),
                 QStringLiteral("1 hex of the file names road sets the tileset lacks; those road "
                                "and river flags were left out"));
        QCOMPARE(key_of(found[2]), QStringLiteral("link-dead-end 0303"));
        QCOMPARE(checker.counts(), (std::array<int, 3>{2, 1, 0}));
        // A check of the whole map again keeps them; clearing them does not.
        checker.checkAll(context(map));
        QCOMPARE(checker.problems().size(), std::size_t(3));
        checker.clearReadProblems();
        QCOMPARE(checker.problems().size(), std::size_t(1));
    }

    void switchedOffChecksAreLeftOut() {
        HexMap map = plain_map(5, 5);
        road_path(map, {{3, 5}, {3, 4}, {3, 3}}, dt::Road);
        map.at(3, 3).road(dt::Road, North) = true; // one-sided
        map.at(1, 1).zone[dt::Minefield] = map.at(5, 5).zone[dt::Minefield] = true;
        MapChecker checker;
        checker.checkAll(context(map));
        QCOMPARE(keys_of(checker.problems()),
                 sorted_keys({"link-one-sided 0303/1", "zone-parts 0101"}));
        CheckSwitches on;
        on.set(CheckId::ZoneParts, false);
        QVERIFY(!on.allOn());
        QCOMPARE(keys_of(checker.problems(on)), sorted_keys({"link-one-sided 0303/1"}));
        QCOMPARE(checker.counts(on), (std::array<int, 3>{1, 0, 0}));
        on.set(CheckId::ZoneParts, true);
        QVERIFY(on.allOn());
    }

    void tilesetRules() {
        // Forbidden pairs of feature and ground, with the rule's severity and message, on
        // the ground the hex shows; a steeper or gentler step per ground; an impassable
        // feature that closes the way between setup areas.
        CheckTerrain terrain = terrain_;
        terrain.rules.clear(); // the default tileset's own
        terrain.rules.push_back({{dt::LightWoods}, {dt::Swamp, 4}, Severity::Note, {}});
        terrain.rules.push_back(
            {{dt::LightBuilding}, {dt::Swamp}, Severity::Error, QStringLiteral("it sinks")});
        terrain.grounds[dt::Swamp].max_step = 1;
        terrain.grounds[dt::Clear].max_step = 3;

        HexMap map = plain_map(4, 1);
        map.at(1, 1).ground = dt::Swamp;
        map.at(1, 1).feature = dt::LightWoods;
        map.at(2, 1).ground = dt::Swamp;
        map.at(2, 1).feature = dt::LightBuilding;
        map.at(3, 1).ground = 4; // Sand
        map.at(3, 1).feature = dt::LightWoods;
        map.at(3, 1).zone[1] = true; // the paved area shows Pavement: no rule
        const std::vector<MapProblem> found = check(map, 0, &terrain);
        QCOMPARE(keys_of(found), sorted_keys({"tileset-rule 0101", "tileset-rule 0201"}));
        QCOMPARE(found[0].severity, Severity::Note);
        QCOMPARE(found[1].severity, Severity::Error);
        QCOMPARE(problem_line(found[0], tiles_, terrain),
                 QStringLiteral("0101: Light Woods on Swamp is against the tileset's rules"));
        QCOMPARE(problem_line(found[1], tiles_, terrain),
                 QStringLiteral("0201: Light Building on Swamp: it sinks"));

        // Steps: Swamp beside Clear takes the smaller limit; Clear beside Clear its own 3.
        HexMap steps = plain_map(4, 1);
        steps.at(1, 1).ground = dt::Swamp;
        steps.at(2, 1).level = kLevelZero + 2; // 2 above the swamp: more than 1
        steps.at(4, 1).level = kLevelZero + 3; // 3 above clear 0301: allowed
        QCOMPARE(keys_of(check(steps, 0, &terrain)), sorted_keys({"level-step 0201/6"}));
        // The default tileset's own: Swamp 1, the others 2.
        QCOMPARE(keys_of(check(steps)), sorted_keys({"level-step 0201/6", "level-step 0401/6"}));

        // Orchards made impassable close the only way between the setup areas.
        HexMap areas = plain_map(3, 1);
        areas.at(1, 1).zone[dt::BlueArea] = true;
        areas.at(3, 1).zone[dt::RedArea] = true;
        areas.at(2, 1).feature = 8; // Orchard
        QCOMPARE(keys_of(check(areas, 0, &terrain)), QStringList{});
        terrain.features[8].passable = false;
        QCOMPARE(keys_of(check(areas, 0, &terrain)), sorted_keys({"setup-unreachable 0101"}));
    }

    void incrementalEqualsFull_data() {
        QTest::addColumn<int>("seed");
        QTest::addColumn<int>("water_level");
        QTest::addColumn<bool>("setup_areas");
        QTest::newRow("seed 1, water level 0") << 1 << 0 << false;
        QTest::newRow("seed 2, water level 1") << 2 << 1 << false;
        QTest::newRow("seed 3, water level -1") << 3 << -1 << false;
        // Setup areas at both ends that stay put while water, cliffs, steps and roads
        // open and close the way between them.
        QTest::newRow("seed 4, setup areas") << 4 << 0 << true;
        QTest::newRow("seed 5, setup areas") << 5 << 0 << true;
    }
    void incrementalEqualsFull() {
        // Random strokes over a small busy map: after each, the problems found again from
        // the changed hexes are those of a full check.
        QFETCH(int, seed);
        QFETCH(int, water_level);
        QFETCH(bool, setup_areas);
        std::mt19937 rng{unsigned(seed)};
        const auto pick = [&rng](int n) { return int(rng() % unsigned(n)); };
        const int width = 9, height = 8;
        HexMap map = plain_map(width, height);
        if (setup_areas) {
            for (int row = 1; row <= height; ++row) {
                map.at(1, row).zone[dt::BlueArea] = true;
                map.at(width, row).zone[dt::RedArea] = true;
                map.at(width / 2, row).ground = dt::Water;
            }
        }
        int setup_changes = 0;
        std::ptrdiff_t setup_before = setup_areas ? 1 : 0;
        const auto random_hex = [&] { return HexCoord{1 + pick(width), 1 + pick(height)}; };
        const auto change = [&](HexCoord h, std::vector<HexCoord>& changed) {
            hexcell& cell = map.at(h);
            changed.push_back(h);
            switch (pick(8)) {
            case 0:
                cell.ground = std::uint8_t(pick(11)); // 10: a set the tileset lacks
                break;
            case 1:
                cell.level = std::uint8_t(kLevelZero - 2 + pick(6));
                break;
            case 2:
                cell.feature = pick(3) == 0 ? kNoFeature : std::uint8_t(pick(9));
                break;
            case 3: {
                if (setup_areas) {
                    cell.ground = cell.ground == dt::Water ? dt::Clear : dt::Water;
                    break;
                }
                const int k = 1 + pick(7);
                cell.zone[k] = !cell.zone[k];
                break;
            }
            case 4: // a link one way
                cell.road(1 + pick(5), 1 + pick(6)) ^= true;
                break;
            case 5: { // a link both ways
                const int s = 1 + pick(6);
                const HexCoord nb = neighbour(h.col, h.row, s);
                if (map.contains(nb)) {
                    link(map, h, nb, 1 + pick(5));
                    changed.push_back(nb);
                }
                break;
            }
            default: { // a hexside, announced with both its hexes
                const int s = 1 + pick(6);
                // Wall, cliff, crest, stream, river, bridge, ford, a set the tileset lacks,
                // none.
                const std::uint8_t sets[] = {0, 4, 5, 6, 7, 8, 9, 40, kNoHexside};
                map.hexsides().set(h, s, sets[pick(9)]);
                changed.push_back(neighbour(h.col, h.row, s));
                break;
            }
            }
        };
        MapChecker live;
        live.checkAll(context(map, water_level));
        for (int stroke = 0; stroke < 300; ++stroke) {
            std::vector<HexCoord> changed;
            HexCoord h = random_hex();
            const int length = 1 + pick(6);
            for (int i = 0; i < length; ++i) {
                change(h, changed);
                const HexCoord next = neighbour(h.col, h.row, 1 + pick(6));
                if (map.contains(next))
                    h = next;
            }
            live.recheck(context(map, water_level), changed);
            MapChecker full;
            full.checkAll(context(map, water_level));
            const std::vector<MapProblem> expected = full.problems();
            const auto setup = [](const std::vector<MapProblem>& list) {
                return std::count_if(list.begin(), list.end(), [](const MapProblem& p) {
                    return p.check == CheckId::SetupUnreachable;
                });
            };
            // How often the way between the setup areas opened or closed.
            const auto now = setup(expected);
            setup_changes += now != setup_before ? 1 : 0;
            setup_before = now;
            if (live.problems() != expected) {
                QCOMPARE(keys_of(live.problems()), keys_of(expected));
                QFAIL(qPrintable(
                    QStringLiteral("stroke %1: the facts of a problem differ").arg(stroke)));
            }
        }
        // The strokes met every kind of check on the way.
        MapChecker full;
        full.checkAll(context(map, water_level));
        QVERIFY(full.problems().size() > 10);
        if (setup_areas)
            QVERIFY2(setup_changes >= 1, qPrintable(QString::number(setup_changes)));
    }
};

QTEST_GUILESS_MAIN(TestMapChecks)
#include "test_mapchecks.moc"
