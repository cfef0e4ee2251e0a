// SPDX-License-Identifier: MIT
// What the status bar says after a press whose change the map picture does not show,
// and that it says so exactly when the picture of the hex stays the same.
#include "edit/statustext.h"
#include "support/renderfixture.h"

#include <QTest>

#include <functional>
#include <vector>

using namespace qor;
using namespace qor::test;

namespace {

/// A tileset of pattern pictures named like the default one: grounds Clear, Rough,
/// Water and Sand; features Rubble, Light Woods and Heavy Woods; zones Base Zone, Paved
/// Area (draws ground 1), Deep Lake (water only), Winter (ground 2 and
/// water 3) and Minefield; road sets River and Road.
Tileset namedTiles() {
    Tileset t = renderTileset({4, 3, 2, 5, 2});
    const char* grounds[] = {"Clear", "Rough", "Water", "Sand"};
    const char* features[] = {"Rubble", "Light Woods", "Heavy Woods"};
    const char* zones[] = {"Base Zone", "Paved Area", "Deep Lake", "Winter", "Minefield"};
    const char* roads[] = {"River", "Road"};
    for (int i = 0; i < 4; ++i)
        t.groundsets[std::size_t(i)].name = QString::fromLatin1(grounds[i]);
    for (int i = 0; i < 3; ++i)
        t.featuresets[std::size_t(i)].name = QString::fromLatin1(features[i]);
    for (int i = 0; i < 5; ++i)
        t.zonesets[std::size_t(i)].name = QString::fromLatin1(zones[i]);
    for (int i = 0; i < 2; ++i)
        t.roadsets[std::size_t(i)].name = QString::fromLatin1(roads[i]);
    t.zonesets[1].ground_index = 1;
    t.zonesets[2].water_index = 3;
    t.zonesets[3].ground_index = 2;
    t.zonesets[3].water_index = 3;
    return t;
}

using HexChange = std::function<void(hexcell&)>;

/// A hex at level 0 with ground 0, no feature and only the base zone.
hexcell plainHex() {
    hexcell h;
    h.level = kLevelZero;
    h.ground = 0;
    h.feature = kNoFeature;
    h.zone[0] = true;
    return h;
}

struct Case {
    const char* name;
    HexChange hex;    ///< the hex before the press, from a plain one
    HexChange change; ///< what the press did
    int water_level = 0;
    bool underwater_features = false;
    bool underwater_roads = false;
    const char* text = "";
};

const HexChange kNothing = [](hexcell&) {};
const HexChange kSand = [](hexcell& h) { h.ground = 3; };
const HexChange kWoods = [](hexcell& h) { h.feature = 1; };
const HexChange kNoWoods = [](hexcell& h) { h.feature = kNoFeature; };
const HexChange kRiver = [](hexcell& h) { h.road(1, 2) = true; };
const HexChange kNoRiver = [](hexcell& h) { h.road(1, 2) = false; };

HexChange zones(std::initializer_list<int> list) {
    return [ks = std::vector<int>(list)](hexcell& h) {
        for (int k : ks)
            h.zone[std::size_t(k)] = true;
    };
}
HexChange level(int l) {
    return [l](hexcell& h) { h.level = std::uint8_t(kLevelZero + l); };
}
HexChange both(HexChange a, HexChange b) {
    return [a, b](hexcell& h) {
        a(h);
        b(h);
    };
}

const char* const kSandUnderPaved = "Sand painted; the Paved Area zone draws its own ground here";
const char* const kSandUnderWater = "Sand painted; the hex is under water, so water is drawn here";
const char* const kWoodsHidden =
    "Light Woods placed; it is under water and hidden (Map > Underwater Features shows it)";

const Case kCases[] = {
    {"sand on the paved area", zones({1}), kSand, 0, false, false, kSandUnderPaved},
    {"the last zone with a ground wins", zones({1, 3}), kSand, 0, false, false,
     "Sand painted; the Winter zone draws its own ground here"},
    {"sand on plain ground shows", kNothing, kSand},
    {"a zone with water only lets the ground show", zones({2, 4}), kSand},
    {"sand under water", level(-1), kSand, 0, false, false, kSandUnderWater},
    {"under water in a zone with a ground", both(level(-3), zones({1})), kSand, -2, false, false,
     kSandUnderWater},
    {"at the water level the ground shows", level(-2), kSand, -2},
    {"sand above raised water", level(1), kSand, 2, false, false, kSandUnderWater},
    {"woods under water", level(-1), kWoods, 0, false, false, kWoodsHidden},
    {"woods under water with underwater features", level(-1), kWoods, 0, true},
    {"woods above water", level(1), kWoods, 1},
    {"woods over heavy woods under water", both(level(-1), [](hexcell& h) { h.feature = 2; }),
     kWoods, 0, false, false, kWoodsHidden},
    {"woods taken away under water", both(level(-1), kWoods), kNoWoods, 0, false, false,
     "Light Woods removed; it was under water and hidden"},
    {"woods taken away above water", kWoods, kNoWoods},
    {"river under water", level(-4), kRiver, 0, false, false,
     "River drawn; it is under water and hidden (Map > Underwater Roads shows it)"},
    {"river under water with underwater roads", level(-4), kRiver, 0, false, true},
    {"river under water with underwater features only", level(-4), kRiver, 0, true, false,
     "River drawn; it is under water and hidden (Map > Underwater Roads shows it)"},
    {"river taken away under water", both(level(-4), kRiver), kNoRiver, 0, false, false,
     "River taken away; it was under water and hidden"},
    {"river above water", kNothing, kRiver},
    {"the paved area toggled on shows its ground", kNothing, zones({1})},
};

} // namespace

class TestStatusText : public QObject {
    Q_OBJECT
private slots:
    void hiddenChange_data() {
        QTest::addColumn<int>("row");
        for (int i = 0; i < int(std::size(kCases)); ++i)
            QTest::newRow(kCases[i].name) << i;
    }

    // The text, and that it is given exactly when the hex's picture does not change.
    void hiddenChange() {
        QFETCH(int, row);
        const Case& c = kCases[row];
        const Tileset tiles = namedTiles();
        MapLook look;
        look.water_level = c.water_level;
        look.underwater_features = c.underwater_features;
        look.underwater_roads = c.underwater_roads;
        hexcell before = plainHex();
        c.hex(before);
        hexcell after = before;
        c.change(after);
        QVERIFY(!(before == after));

        const QString text = hidden_change_text(tiles, look, before, after);
        QCOMPARE(text, QString::fromLatin1(c.text));

        HexMap map_before = plainMap(1, 1);
        map_before.at(1, 1) = before;
        HexMap map_after = plainMap(1, 1);
        map_after.at(1, 1) = after;
        const QImage picture_before = composeHexAlone(MapScene{map_before, tiles, look}, 1, 1);
        const QImage picture_after = composeHexAlone(MapScene{map_after, tiles, look}, 1, 1);
        QCOMPARE(text.isEmpty(), picture_before != picture_after);
    }

    void nothingChanged() {
        const hexcell h = plainHex();
        MapLook look;
        look.water_level = 5;
        QCOMPARE(hidden_change_text(namedTiles(), look, h, h), QString());
    }

    // Sets the loaded lists do not hold are named by list and number, never read past.
    void setsNotLoaded() {
        Tileset tiles = namedTiles();
        tiles.zonesets.resize(1);
        tiles.roadsets.clear();
        hexcell before = plainHex();
        before.level = kLevelZero - 1;
        before.zone[3] = true;
        hexcell after = before;
        after.ground = 9;
        after.road(1, 2) = true;
        QCOMPARE(
            hidden_change_text(tiles, MapLook{}, before, after),
            QStringLiteral("Ground 9 painted; the hex is under water, so water is drawn here"));
        after.ground = before.ground;
        QCOMPARE(hidden_change_text(tiles, MapLook{}, before, after), QString());
    }
};

QTEST_MAIN(TestStatusText)
#include "test_statustext.moc"
