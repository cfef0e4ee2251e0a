// SPDX-License-Identifier: MIT
#include "edit/tools.h"
#include "support/edittileset.h"

#include <QTest>

using namespace qor;
using namespace qor::test;

Q_DECLARE_METATYPE(qor::TileMenu)

namespace {

/// Editor state with a tileset of 3 grounds, 2 features, 2 road sets and 3 zone sets,
/// a chosen menu set (tool_index 5) and a road stroke under way.
QORvars busyState() {
    QORvars s;
    s.tiles = makeEditTileset(3, 2, 2, 3);
    s.tool_mode = ClearTerrain;
    s.tool_index = 5;
    s.road_step = 4;
    s.last_road_column = 7;
    s.last_road_row = 9;
    return s;
}

struct RoadState {
    int step, col, row;
    friend bool operator==(const RoadState&, const RoadState&) = default;
};
RoadState roadState(const QORvars& s) {
    return {s.road_step, s.last_road_column, s.last_road_row};
}

} // namespace

class TestTools : public QObject {
    Q_OBJECT

private slots:
    // Tool box: the button's number is the tool; only Roads and Rivers start a new
    // stroke; the chosen menu set stays.
    void toolbox_data() {
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("resetsStroke");
        for (int n = 1; n <= 14; ++n)
            QTest::addRow("TB_%d", n) << n << (n == 7 || n == 8);
    }
    void toolbox() {
        QFETCH(int, button);
        QFETCH(bool, resetsStroke);
        QORvars s = busyState();
        choose_toolbox_tool(s, button);
        QCOMPARE(int(s.tool_mode), button);
        QCOMPARE(int(s.tool_index), 5);
        QVERIFY(roadState(s) == (resetsStroke ? RoadState{0, 0, 0} : RoadState{4, 7, 9}));
    }

    // Choosing Rivers while Rivers is chosen starts a new stroke again.
    void riversTwiceResetsAgain() {
        QORvars s = busyState();
        choose_toolbox_tool(s, Rivers);
        s.road_step = 2;
        s.last_road_column = 3;
        s.last_road_row = 3;
        choose_toolbox_tool(s, Rivers);
        QVERIFY(roadState(s) == (RoadState{0, 0, 0}));
    }

    void toolboxIgnoresUnknownButtons() {
        for (int n : {0, 15, 18, -1, 256}) {
            QORvars s = busyState();
            choose_toolbox_tool(s, n);
            QCOMPARE(int(s.tool_mode), int(ClearTerrain));
            QVERIFY(roadState(s) == (RoadState{4, 7, 9}));
        }
    }

    // Tool bar: raise/lower, level tags and clear; nothing else, and no stroke reset.
    void toolbar_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("expected");
        QTest::newRow("raise/lower") << 1 << 1;
        QTest::newRow("level tags") << 14 << 14;
        QTest::newRow("clear") << 13 << 13;
        QTest::newRow("select") << 19 << 19;
        QTest::newRow("lower is no tool bar tool") << 2 << int(ClearTerrain);
        QTest::newRow("roads is no tool bar tool") << 7 << int(ClearTerrain);
        QTest::newRow("ground menu is no tool bar tool") << 18 << int(ClearTerrain);
    }
    void toolbar() {
        QFETCH(int, mode);
        QFETCH(int, expected);
        QORvars s = busyState();
        s.tool_mode = ClearTerrain;
        choose_toolbar_tool(s, std::uint8_t(mode));
        QCOMPARE(int(s.tool_mode), expected);
        QCOMPARE(int(s.tool_index), 5);
        QVERIFY(roadState(s) == (RoadState{4, 7, 9}));
    }

    // Tile menus: the tool and set of the chosen item; sets that are not loaded or that
    // the hex record has no room for are refused and change nothing.
    void menuChoice_data() {
        QTest::addColumn<int>("grounds");
        QTest::addColumn<int>("features");
        QTest::addColumn<int>("roads");
        QTest::addColumn<int>("zones");
        QTest::addColumn<TileMenu>("menu");
        QTest::addColumn<int>("picture");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("index");
        const auto G = TileMenu::Ground;
        const auto F = TileMenu::Feature;
        const auto R = TileMenu::Road;
        const auto Z = TileMenu::Zone;
        QTest::newRow("third ground") << 3 << 2 << 2 << 3 << G << 2 << true << 18 << 2;
        QTest::newRow("first ground") << 3 << 2 << 2 << 3 << G << 0 << true << 18 << 0;
        QTest::newRow("second feature") << 3 << 2 << 2 << 3 << F << 1 << true << 17 << 1;
        QTest::newRow("first road set") << 3 << 2 << 2 << 3 << R << 0 << true << 16 << 0;
        QTest::newRow("second road set") << 3 << 2 << 2 << 3 << R << 1 << true << 16 << 1;
        QTest::newRow("first zone") << 3 << 2 << 2 << 3 << Z << 1 << true << 15 << 0;
        QTest::newRow("second zone") << 3 << 2 << 2 << 3 << Z << 2 << true << 15 << 1;
        QTest::newRow("tenth road set") << 1 << 1 << 11 << 2 << R << 9 << true << 16 << 9;
        QTest::newRow("zone ten") << 1 << 1 << 2 << 12 << Z << 10 << true << 15 << 9;
        QTest::newRow("ground 255") << 300 << 1 << 2 << 2 << G << 255 << true << 18 << 255;
        QTest::newRow("feature 254") << 1 << 300 << 2 << 2 << F << 254 << true << 17 << 254;
        // Refused.
        QTest::newRow("base zone") << 3 << 2 << 2 << 3 << Z << 0 << false << 0 << 0;
        QTest::newRow("zone not loaded") << 3 << 2 << 2 << 3 << Z << 3 << false << 0 << 0;
        QTest::newRow("only the base zone") << 3 << 2 << 2 << 1 << Z << 1 << false << 0 << 0;
        QTest::newRow("zone eleven") << 1 << 1 << 2 << 12 << Z << 11 << false << 0 << 0;
        QTest::newRow("road set eleven") << 1 << 1 << 11 << 2 << R << 10 << false << 0 << 0;
        QTest::newRow("road not loaded") << 3 << 2 << 2 << 3 << R << 2 << false << 0 << 0;
        QTest::newRow("ground not loaded") << 3 << 2 << 2 << 3 << G << 3 << false << 0 << 0;
        QTest::newRow("negative ground") << 3 << 2 << 2 << 3 << G << -1 << false << 0 << 0;
        QTest::newRow("feature not loaded") << 3 << 2 << 2 << 3 << F << 2 << false << 0 << 0;
        QTest::newRow("no grounds") << 0 << 2 << 2 << 3 << G << 0 << false << 0 << 0;
        QTest::newRow("ground 256") << 300 << 1 << 2 << 2 << G << 256 << false << 0 << 0;
        QTest::newRow("feature 255 means none")
            << 1 << 300 << 2 << 2 << F << 255 << false << 0 << 0;
    }
    void menuChoice() {
        QFETCH(int, grounds);
        QFETCH(int, features);
        QFETCH(int, roads);
        QFETCH(int, zones);
        QFETCH(TileMenu, menu);
        QFETCH(int, picture);
        QFETCH(bool, accepted);
        QFETCH(int, mode);
        QFETCH(int, index);
        QORvars s = busyState();
        s.tiles = makeEditTileset(grounds, features, roads, zones);
        QCOMPARE(menu_tool_available(s.tiles, menu, picture), accepted);
        QCOMPARE(choose_menu_tool(s, menu, picture), accepted);
        if (accepted) {
            QCOMPARE(int(s.tool_mode), mode);
            QCOMPARE(int(s.tool_index), index);
        } else {
            QCOMPARE(int(s.tool_mode), int(ClearTerrain));
            QCOMPARE(int(s.tool_index), 5);
        }
        // Menu choices never start a new road stroke.
        QVERIFY(roadState(s) == (RoadState{4, 7, 9}));
    }

    // The preview: the fixed pictures for 1, 2, 13 and 14, the chosen set's icon for
    // menu tools, and a null image (keep the old picture) for 3 to 12 or a set that is
    // not loaded.
    void preview_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("isNull");
        QTest::addColumn<QRgb>("colour");
        QTest::addColumn<QSize>("size");
        const QSize icon(kIconWidth, kIconHeight);
        const QSize one(1, 1);
        QTest::newRow("raise, cropped to 65x57") << 1 << 0 << false << kRaiseColour << icon;
        QTest::newRow("lower") << 2 << 0 << false << kLowerColour << icon;
        QTest::newRow("clear") << 13 << 0 << false << kClearColour << icon;
        QTest::newRow("tags") << 14 << 0 << false << kTagsColour << icon;
        QTest::newRow("zone index 0 shows zone 1")
            << 15 << 0 << false << editSetColour(TileMenu::Zone, 1, false) << one;
        QTest::newRow("zone index 1 shows zone 2")
            << 15 << 1 << false << editSetColour(TileMenu::Zone, 2, false) << one;
        QTest::newRow("road set 1")
            << 16 << 1 << false << editSetColour(TileMenu::Road, 1, false) << one;
        QTest::newRow("feature 0")
            << 17 << 0 << false << editSetColour(TileMenu::Feature, 0, false) << one;
        QTest::newRow("ground 2") << 18 << 2 << false << editSetColour(TileMenu::Ground, 2, false)
                                  << one;
        for (int mode = 3; mode <= 12; ++mode)
            QTest::addRow("tool %d keeps the picture", mode)
                << mode << 0 << true << QRgb(0) << QSize();
        QTest::newRow("zone past the list") << 15 << 2 << true << QRgb(0) << QSize();
        QTest::newRow("road past the list") << 16 << 2 << true << QRgb(0) << QSize();
        QTest::newRow("feature past the list") << 17 << 2 << true << QRgb(0) << QSize();
        QTest::newRow("ground past the list") << 18 << 3 << true << QRgb(0) << QSize();
        QTest::newRow("zone index 255") << 15 << 255 << true << QRgb(0) << QSize();
        QTest::newRow("unknown tool") << 19 << 0 << true << QRgb(0) << QSize();
    }
    void preview() {
        QFETCH(int, mode);
        QFETCH(int, index);
        QFETCH(bool, isNull);
        QFETCH(QRgb, colour);
        QFETCH(QSize, size);
        QORvars s = busyState(); // 3 grounds, 2 features, 2 road sets, 3 zone sets
        s.tool_mode = std::uint8_t(mode);
        s.tool_index = std::uint8_t(index);
        const QImage picture = preview_picture(s);
        QCOMPARE(picture.isNull(), isNull);
        if (!isNull) {
            QCOMPARE(picture.size(), size);
            QCOMPARE(picture.pixel(0, 0), colour);
            QCOMPARE(picture.pixel(size.width() - 1, size.height() - 1), colour);
        }
    }

    // A tileset without fixed pictures gives null previews rather than failing.
    void previewWithoutPictures() {
        QORvars s;
        for (int mode : {1, 2, 13, 14, 15, 16, 17, 18}) {
            s.tool_mode = std::uint8_t(mode);
            QVERIFY(preview_picture(s).isNull());
        }
    }
};

QTEST_GUILESS_MAIN(TestTools)
#include "test_tools.moc"
