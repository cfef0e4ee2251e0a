// SPDX-License-Identifier: MIT
#include "edit/tilemenus.h"
#include "support/edittileset.h"

#include <QSet>
#include <QTest>

using namespace qor;
using namespace qor::test;
using namespace Qt::StringLiterals;

namespace {

const TileMenu kMenuOrder[] = {TileMenu::Ground, TileMenu::Feature, TileMenu::Road, TileMenu::Zone,
                               TileMenu::Hexside};

} // namespace

class TestTileMenus : public QObject {
    Q_OBJECT

private slots:
    // 3 grounds, 2 features, 2 road sets, 3 zone sets and 2 hexside sets read first in a
    // run give ground items 0 to 2, feature items 3 and 4, road items 5 and 6, zone items 7
    // to 9 and hexside items 10 and 11, the zone item 7 (the base zone) made but not
    // shown. A second build runs on from 12.
    void namingRunsOnAcrossMenusAndBuilds_data() {
        QTest::addColumn<int>("startNumber");
        QTest::newRow("first build") << 0;
        QTest::newRow("second build") << 12;
    }
    void namingRunsOnAcrossMenusAndBuilds() {
        QFETCH(int, startNumber);
        const Tileset tiles = makeEditTileset(3, 2, 2, 3, 2);
        int number = 0;
        if (startNumber > 0)
            build_tile_menus(tiles, number);
        QCOMPARE(number, startNumber);
        const std::vector<TileMenuModel> menus = build_tile_menus(tiles, number);
        QCOMPARE(number, startNumber + 12);

        const QString prefixes[] = {u"Ground_menu_tile_"_s, u"Feature_menu_tile_"_s,
                                    u"Road_menu_tile_"_s, u"Zone_menu_tile_"_s,
                                    u"Hexside_menu_tile_"_s};
        const QString captions[] = {u"Ground"_s, u"Feature"_s, u"Road"_s, u"Zone"_s, u"Hexside"_s};
        const int sizes[] = {3, 2, 2, 3, 2};
        QCOMPARE(menus.size(), std::size_t(5));
        int expectedNumber = startNumber;
        for (int m = 0; m < 5; ++m) {
            const TileMenuModel& menu = menus[std::size_t(m)];
            QCOMPARE(menu.menu, kMenuOrder[m]);
            QCOMPARE(menu.name_prefix, prefixes[m]);
            QCOMPARE(int(menu.items.size()), sizes[m]);
            for (int i = 0; i < sizes[m]; ++i) {
                const TileMenuItem& item = menu.items[std::size_t(i)];
                QCOMPARE(item.name, prefixes[m] + QString::number(expectedNumber++));
                QCOMPARE(item.picture_index, i);
                QCOMPARE(item.caption, captions[m] + u' ' + QString::number(i));
                QCOMPARE(item.picture.size(), QSize(kToolbarSize, kToolbarSize));
                QCOMPARE(item.picture.pixel(0, 0), editSetColour(kMenuOrder[m], i, true));
                QCOMPARE(item.shown, !(kMenuOrder[m] == TileMenu::Zone && i == 0));
            }
        }
        QCOMPARE(menus[3].items[0].name, u"Zone_menu_tile_"_s + QString::number(startNumber + 7));
    }

    // Names stay unique however often the menus are built.
    void namesNeverRepeat() {
        const Tileset tiles = makeEditTileset(4, 7, 2, 2);
        int number = 0;
        QSet<QString> names;
        int items = 0;
        for (int build = 0; build < 3; ++build)
            for (const TileMenuModel& menu : build_tile_menus(tiles, number))
                for (const TileMenuItem& item : menu.items) {
                    names.insert(item.name);
                    ++items;
                }
        QCOMPARE(items, 3 * 15);
        QCOMPARE(names.size(), items);
    }

    // Empty lists give empty menus; a zone list with only the base zone gives a menu
    // whose one item is hidden, but still takes a number.
    void emptyLists() {
        int number = 5;
        auto menus = build_tile_menus(makeEditTileset(0, 0, 0, 0), number);
        QCOMPARE(number, 5);
        for (const TileMenuModel& menu : menus)
            QVERIFY(menu.items.empty());

        menus = build_tile_menus(makeEditTileset(0, 0, 0, 1), number);
        QCOMPARE(number, 6);
        QCOMPARE(menus[3].items.size(), std::size_t(1));
        QVERIFY(!menus[3].items[0].shown);
        QCOMPARE(menus[3].items[0].name, u"Zone_menu_tile_5"_s);
    }

    // Sets the tools cannot take (past the record's room or the byte) are made and
    // named but not shown.
    void setsPastTheRecordAreHidden() {
        int number = 0;
        const auto menus = build_tile_menus(makeEditTileset(257, 1, 11, 12), number);
        QVERIFY(menus[0].items[255].shown);
        QVERIFY(!menus[0].items[256].shown);
        QVERIFY(menus[2].items[9].shown);
        QVERIFY(!menus[2].items[10].shown);
        QVERIFY(menus[3].items[10].shown);
        QVERIFY(!menus[3].items[11].shown);
        QCOMPARE(number, 257 + 1 + 11 + 12);
    }
};

QTEST_GUILESS_MAIN(TestTileMenus)
#include "test_tilemenus.moc"
