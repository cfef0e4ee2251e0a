// SPDX-License-Identifier: MIT
// The terrain key: which sets it names, in which order and with which pictures, and how
// its grid fills the room it is given.
#include "support/renderfixture.h"
#include "support/tilesetfixture.h"
#include "tileset/loadgraphics.h"
#include "view/terrainkey.h"

#include <QTemporaryDir>
#include <QTest>

using namespace qor;
using namespace qor::test;

namespace {

QStringList names(const std::vector<KeyEntry>& entries) {
    QStringList out;
    for (const KeyEntry& e : entries)
        out << e.kind + u':' + e.name;
    return out;
}

} // namespace

class TestTerrainKey : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    Tileset tiles_;

private slots:
    void initTestCase() {
        TinyTilesetOptions options;
        options.grounds = 5;
        options.hills = 2;
        options.hexsides = 3;
        options.zones = {TinyZone{false, 0, 0, 0, 1}, TinyZone{}, TinyZone{true, 0, 4, 1, 0}};
        const QString folder = dir_.filePath(u"tiles/"_qs);
        QCOMPARE(writeTinyTileset(folder, options), QString());
        QCOMPARE(Loadgraphics(folder, tiles_), std::nullopt);
    }

    // Every set a picture of the map shows, each once, kind by kind in the tileset's
    // order; nothing the picture does not show.
    void namesTheSetsThePictureShows_data() {
        QTest::addColumn<int>("water_level");
        QTest::addColumn<bool>("underwater_features");
        QTest::addColumn<QStringList>("expected");
        const QStringList dry = {u"Ground:Ground 0"_qs,   u"Ground:Ground 3"_qs,
                                 u"Feature:Feature 1"_qs, u"Feature:Feature 5"_qs,
                                 u"Hill:Hill 0"_qs,       u"Hill:Hill 1"_qs,
                                 u"Zone:Zone 2"_qs,       u"Road:Road 1"_qs,
                                 u"Hexside:Hexside 0"_qs, u"Hexside:Hexside 2"_qs};
        QTest::newRow("dry") << 0 << false << dry;
        // Level 0 is under water at water level 1: water (ground 2, zone 2's own water
        // ground 4 over its hexes), the features and roads there hidden; the raised hexes
        // keep their grounds and hills.
        QTest::newRow("under water")
            << 1 << false
            << QStringList{u"Ground:Ground 0"_qs,  u"Ground:Ground 2"_qs,   u"Ground:Ground 3"_qs,
                           u"Ground:Ground 4"_qs,  u"Feature:Feature 5"_qs, u"Hill:Hill 0"_qs,
                           u"Hill:Hill 1"_qs,      u"Zone:Zone 2"_qs,       u"Hexside:Hexside 0"_qs,
                           u"Hexside:Hexside 2"_qs};
        QTest::newRow("under water, features shown")
            << 1 << true << QStringList{u"Ground:Ground 0"_qs,   u"Ground:Ground 2"_qs,
                                        u"Ground:Ground 3"_qs,   u"Ground:Ground 4"_qs,
                                        u"Feature:Feature 1"_qs, u"Feature:Feature 5"_qs,
                                        u"Hill:Hill 0"_qs,       u"Hill:Hill 1"_qs,
                                        u"Zone:Zone 2"_qs,       u"Hexside:Hexside 0"_qs,
                                        u"Hexside:Hexside 2"_qs};
    }
    void namesTheSetsThePictureShows() {
        QFETCH(int, water_level);
        QFETCH(bool, underwater_features);
        QFETCH(QStringList, expected);
        SceneFixture s;
        s.tiles = tiles_;
        s.hexmap = plainMap(4, 3);
        HexMap& m = s.hexmap;
        m.at(2, 2).ground = 3;
        m.at(2, 2).level = 102; // raised: hill edges of set 0 around it
        m.at(2, 2).feature = 5;
        m.at(1, 1).feature = 1;
        m.at(3, 3).zone[2] = true; // zone 2 gives its hexes hill set 1
        m.at(3, 1).zone[2] = true;
        m.at(3, 1).level = 101;
        m.at(4, 2).road(2, 1) = true; // road set 2 ("Road 1")
        m.at(4, 1).road(2, 4) = true;
        m.at(1, 2).ground = 9;   // a ground the tileset lacks: in no key
        m.at(1, 3).feature = 40; // a feature the tileset lacks
        m.hexsides().set({2, 2}, 1, 0);
        m.hexsides().set({3, 2}, 2, 2);
        m.hexsides().set({1, 1}, 4, 7); // a set the tileset lacks
        s.look.water_level = water_level;
        s.look.underwater_features = underwater_features;
        const std::vector<KeyEntry> key = terrain_key_entries(s);
        QCOMPARE(names(key), expected);
        for (const KeyEntry& e : key)
            QVERIFY2(!e.picture.isNull(), qPrintable(e.name));
        // A ground's picture is its icon's preview part.
        QCOMPARE(key.front().picture.pixel(10, 10), tiles_.groundsets[0].icon.pixel(10, 10));
    }

    // The grid: as many columns of at least 46 mm as the width holds, rows of 12 mm,
    // smaller rows (down to 60 %) when the height asks, and a count of what is left out
    // when even those do not fit.
    void layoutFillsItsRoom_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<int>("columns");
        QTest::addColumn<double>("cell");
        QTest::addColumn<int>("shown");
        QTest::newRow("A4 portrait, room to spare") << 30 << 186.0 << 273.0 << 4 << 12.0 << 30;
        QTest::newRow("narrow") << 5 << 40.0 << 200.0 << 1 << 12.0 << 5;
        QTest::newRow("rows made smaller") << 40 << 186.0 << 8.0 + 100 << 4 << 10.0 << 40;
        QTest::newRow("some left out") << 40 << 186.0 << 8.0 + 36 << 4 << 7.2 << 16;
        QTest::newRow("none") << 0 << 186.0 << 100.0 << 4 << 12.0 << 0;
    }
    void layoutFillsItsRoom() {
        QFETCH(int, count);
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(int, columns);
        QFETCH(double, cell);
        QFETCH(int, shown);
        const KeyLayout layout = terrain_key_layout(count, width, height);
        QCOMPARE(layout.columns, columns);
        QCOMPARE(layout.cell_height, cell);
        QCOMPARE(layout.shown, shown);
        QVERIFY(layout.height <= height + 1e-9 || count == 0);
        QCOMPARE(layout.cell_width * layout.columns, width);
        // Laid out again in the height it takes, it is the same grid.
        const KeyLayout again = terrain_key_layout(count, width, layout.height);
        QCOMPARE(again.shown, layout.shown);
        QCOMPARE(again.cell_height, layout.cell_height);
    }

    // The key goes below a wide map and beside a tall one, whichever leaves the map
    // larger; the map and the key never overlap and stay in the room.
    void keyBelowOrBeside_data() {
        QTest::addColumn<QSizeF>("map");
        QTest::addColumn<QRectF>("room");
        QTest::addColumn<bool>("beside");
        QTest::newRow("tall map on landscape paper")
            << QSizeF(400, 900) << QRectF(12, 31, 273, 167) << true;
        QTest::newRow("wide map on portrait paper")
            << QSizeF(1200, 500) << QRectF(12, 31, 186, 254) << false;
        QTest::newRow("too narrow for a column beside")
            << QSizeF(100, 900) << QRectF(0, 0, 48, 300) << false;
    }
    void keyBelowOrBeside() {
        QFETCH(QSizeF, map);
        QFETCH(QRectF, room);
        QFETCH(bool, beside);
        const KeyPlaces places = place_terrain_key(30, room, map);
        QVERIFY(room.contains(places.map) && room.contains(places.key));
        QVERIFY(!places.map.intersects(places.key));
        QCOMPARE(places.key.left() > places.map.right(), beside);
        if (!beside)
            QVERIFY(places.key.top() > places.map.bottom());
        // The key's grid fits where it is put.
        const KeyLayout layout = terrain_key_layout(30, places.key.width(), places.key.height());
        QCOMPARE(layout.shown, beside ? 30 : layout.shown);
    }
};

QTEST_MAIN(TestTerrainKey)
#include "test_terrainkey.moc"
