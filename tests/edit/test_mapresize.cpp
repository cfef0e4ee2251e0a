// SPDX-License-Identifier: MIT
#include "edit/hexeditcommand.h"
#include "edit/mapreplacecommand.h"
#include "edit/mapresize.h"
#include "support/edittileset.h"
#include "support/linkcheck.h"

#include <QTest>
#include <QUndoStack>

using namespace qor;
using namespace qor::test;

Q_DECLARE_METATYPE(qor::MapMargins)
Q_DECLARE_METATYPE(qor::HexCoord)

namespace {

/// A hex that is easy to tell from the fixture's hexes.
hexcell testBlank() {
    hexcell h;
    h.level = kLevelZero;
    h.ground = 77;
    h.feature = kNoFeature;
    h.zone[0] = true;
    return h;
}

/// True when the old hex c stays on the map after the margins.
bool staysAfter(const HexMap& map, const MapMargins& m, HexCoord c) {
    return map.contains(c) && c.col > -m.left && c.col <= map.map_width() + m.right &&
           c.row > -m.top && c.row <= map.map_height() + m.bottom;
}

/// Compares `after` with `before` moved by the margins: every hex that stays keeps its
/// bytes except road flags towards hexes that leave, new hexes are `blank`. Returns the
/// first difference, empty when there is none.
QString differenceFromMoved(const HexMap& before, const HexMap& after, const MapMargins& m,
                            const hexcell& blank) {
    for (int c = 1; c <= after.map_width(); ++c)
        for (int r = 1; r <= after.map_height(); ++r) {
            const HexCoord old{c - m.left, r - m.top};
            const QString where = QStringLiteral("new hex %1,%2: ").arg(c).arg(r);
            if (!before.contains(old)) {
                if (!(after.at(c, r) == blank))
                    return where + QStringLiteral("not blank");
                continue;
            }
            hexcell expected = before.at(old);
            for (int s = 1; s <= kSides; ++s)
                if (!staysAfter(before, m, neighbour(old.col, old.row, s)))
                    for (int set = 1; set <= kRoadSets; ++set)
                        expected.road(set, s) = false;
            if (!(after.at(c, r) == expected))
                return where +
                       QStringLiteral("differs from old hex %1,%2").arg(old.col).arg(old.row);
        }
    return {};
}

} // namespace

class TestMapResize : public QObject {
    Q_OBJECT

private slots:
    // Columns and rows added and removed on each side, odd and even counts, of a 7 by 6
    // map linked everywhere: every link stays two-sided, links to hexes that leave are
    // gone from both sides, and every other byte moved with its hex.
    void resizeKeepsEveryLink_data() {
        QTest::addColumn<MapMargins>("m");
        const struct {
            const char* side;
            int MapMargins::*field;
            std::initializer_list<int> counts;
        } sides[] = {
            {"left", &MapMargins::left, {2, 4, -2, -4, -6}},
            {"right", &MapMargins::right, {1, 2, 3, -1, -2, -3, -6}},
            {"top", &MapMargins::top, {1, 2, 3, -1, -2, -5}},
            {"bottom", &MapMargins::bottom, {1, 2, 3, -1, -2, -5}},
        };
        for (const auto& side : sides)
            for (int n : side.counts) {
                MapMargins m;
                m.*side.field = n;
                QTest::addRow("%s %+d", side.side, n) << m;
            }
        QTest::newRow("every side at once, removing") << MapMargins{-2, -1, -1, -2};
        QTest::newRow("every side at once, adding") << MapMargins{4, 3, 2, 1};
        QTest::newRow("mixed") << MapMargins{-2, 3, 1, -3};
        QTest::newRow("down to one hex") << MapMargins{-6, 0, -5, 0};
        // A shift: as many columns or rows in on one side as out on the other.
        QTest::newRow("shift two columns right") << MapMargins{2, -2, 0, 0};
        QTest::newRow("shift four columns left and a row down") << MapMargins{-4, 4, 1, -1};
        QTest::newRow("shift three rows up") << MapMargins{0, 0, -3, 3};
    }
    void resizeKeepsEveryLink() {
        QFETCH(MapMargins, m);
        const HexMap before = linkedMap(7, 6);
        QVERIFY(brokenLinks(before).isEmpty());
        QVERIFY(!margins_error(before, m));

        const HexMap after = resized_map(before, m, testBlank());
        QCOMPARE(int(after.map_width()), 7 + m.left + m.right);
        QCOMPARE(int(after.map_height()), 6 + m.top + m.bottom);
        const QStringList broken = brokenLinks(after);
        QVERIFY2(broken.isEmpty(), qPrintable(broken.join(u'\n')));
        const QString difference = differenceFromMoved(before, after, m, testBlank());
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    // What the margins may not do, and the message that says why.
    void marginsErrors_data() {
        QTest::addColumn<MapMargins>("m");
        QTest::addColumn<QString>("error");
        const QString pairs = QStringLiteral(
            "Columns on the left are added or removed in pairs, so that every hex keeps its "
            "neighbours.");
        QTest::newRow("nothing") << MapMargins{} << QString();
        QTest::newRow("two on the left") << MapMargins{2, 0, 0, 0} << QString();
        QTest::newRow("one on the left") << MapMargins{1, 0, 0, 0} << pairs;
        QTest::newRow("one off the left") << MapMargins{-1, 0, 0, 0} << pairs;
        QTest::newRow("three off the left, one on the right") << MapMargins{-3, 1, 0, 0} << pairs;
        QTest::newRow("no column left")
            << MapMargins{-4, -6, 0, 0}
            << QStringLiteral("The map would be 0 columns wide; a map has 1 to 255 columns.");
        QTest::newRow("one column left") << MapMargins{-4, -5, 0, 0} << QString();
        QTest::newRow("256 columns")
            << MapMargins{0, 246, 0, 0}
            << QStringLiteral("The map would be 256 columns wide; a map has 1 to 255 columns.");
        QTest::newRow("255 columns") << MapMargins{244, 1, 0, 0} << QString();
        QTest::newRow("rows below zero")
            << MapMargins{0, 0, -3, -4}
            << QStringLiteral("The map would be -2 rows high; a map has 1 to 255 rows.");
        QTest::newRow("256 rows")
            << MapMargins{0, 0, 200, 51}
            << QStringLiteral("The map would be 256 rows high; a map has 1 to 255 rows.");
        QTest::newRow("255 rows") << MapMargins{0, 0, 200, 50} << QString();
    }
    void marginsErrors() {
        QFETCH(MapMargins, m);
        QFETCH(QString, error);
        const HexMap map = linkedMap(10, 5);
        QCOMPARE(margins_error(map, m).value_or(QString()), error);
        // Refused margins leave the map as it is.
        if (!error.isEmpty())
            QCOMPARE(resized_map(map, m, testBlank()), map);
    }

    // Only removing a hex that holds something asks: a blank hex going, or hexes only
    // added, does not.
    void removesContent_data() {
        QTest::addColumn<MapMargins>("m");
        QTest::addColumn<HexCoord>("marked"); // the one hex that differs from blank
        QTest::addColumn<bool>("removes");
        QTest::newRow("adding only") << MapMargins{2, 2, 2, 2} << HexCoord{1, 1} << false;
        QTest::newRow("left column removed") << MapMargins{-2, 0, 0, 0} << HexCoord{2, 3} << true;
        QTest::newRow("left removal misses it")
            << MapMargins{-2, 0, 0, 0} << HexCoord{3, 3} << false;
        QTest::newRow("right") << MapMargins{0, -1, 0, 0} << HexCoord{6, 1} << true;
        QTest::newRow("right misses it") << MapMargins{0, -1, 0, 0} << HexCoord{5, 1} << false;
        QTest::newRow("top") << MapMargins{0, 0, -2, 0} << HexCoord{4, 2} << true;
        QTest::newRow("bottom") << MapMargins{0, 0, 0, -1} << HexCoord{4, 5} << true;
        QTest::newRow("bottom misses it") << MapMargins{0, 0, 0, -1} << HexCoord{4, 4} << false;
    }
    void removesContent() {
        QFETCH(MapMargins, m);
        QFETCH(HexCoord, marked);
        QFETCH(bool, removes);
        HexMap map(6, 5, testBlank());
        map.at(marked).level_tag = true;
        QCOMPARE(margins_remove_content(map, m, testBlank()), removes);
    }

    // Crop margins for rectangles of a 10 by 8 map; an even first column widens the
    // crop by the column before it.
    void cropMargins_data() {
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<MapMargins>("m");
        QTest::newRow("odd first column") << QRect(3, 2, 4, 3) << MapMargins{-2, -4, -1, -4};
        QTest::newRow("even first column widened")
            << QRect(4, 2, 3, 3) << MapMargins{-2, -4, -1, -4};
        QTest::newRow("column 2 widened to column 1")
            << QRect(2, 1, 1, 1) << MapMargins{0, -8, 0, -7};
        QTest::newRow("whole map") << QRect(1, 1, 10, 8) << MapMargins{};
        QTest::newRow("hanging over the edges") << QRect(9, 7, 5, 5) << MapMargins{-8, 0, -6, 0};
        QTest::newRow("off the map") << QRect(11, 1, 3, 3) << MapMargins{};
    }
    void cropMargins() {
        QFETCH(QRect, rect);
        QFETCH(MapMargins, m);
        const HexMap map = linkedMap(10, 8);
        QCOMPARE(crop_margins(map, rect), m);
        QVERIFY(!margins_error(map, m));
        // Every hex of the rectangle survives the crop and its links stay whole.
        const HexMap cropped = resized_map(map, m, testBlank());
        const QRect on_map = rect & QRect(1, 1, 10, 8);
        for (int c = on_map.left(); c <= on_map.right(); ++c)
            for (int r = on_map.top(); r <= on_map.bottom(); ++r)
                QCOMPARE(cropped.at(c + m.left, r + m.top).level, map.at(c, r).level);
        QVERIFY(brokenLinks(cropped).isEmpty());
    }

    // Edits before and after a resize and the resize itself undo to the exact bytes of
    // each earlier map and redo to the later ones; the view follows the hexes.
    void resizeUndoRestoresExactBytes() {
        QORvars s;
        s.hexmap = linkedMap(30, 30);
        s.h_position = 100;
        s.v_position = 100;
        s.road_step = 2;
        s.last_road_column = 5;
        s.last_road_row = 5;
        QUndoStack stack;
        std::vector<std::pair<int, int>> shifts;
        const HexMap original = s.hexmap;

        auto edit = [&](HexCoord c) {
            auto command =
                std::make_unique<HexEditCommand>(s, QStringLiteral("Raise"), nullptr, false);
            command->record({c}, [&] { ++s.hexmap.at(c).level; });
            stack.push(command.release());
        };
        edit({1, 1});
        const HexMap edited = s.hexmap;

        const MapMargins m{2, -3, 1, -4};
        stack.push(new MapReplaceCommand(s, QStringLiteral("Resize"),
                                         resized_map(s.hexmap, m, testBlank()), m.left, m.top,
                                         [&](int c, int r) {
                                             shifts.push_back({c, r});
                                         }));
        const HexMap resized = s.hexmap;
        QCOMPARE(int(resized.map_width()), 29);
        QCOMPARE(resized.at(3, 2).level, edited.at(1, 1).level);
        QCOMPARE(s.h_position, 100 + 2 * 44);
        QCOMPARE(s.v_position, 100 + 51);
        QCOMPARE(int(s.road_step), 0); // the road line ends with the map it was drawn on
        edit({29, 27});
        const HexMap last = s.hexmap;

        stack.undo();
        QCOMPARE(s.hexmap, resized);
        stack.undo();
        QCOMPARE(s.hexmap, edited);
        QCOMPARE(s.h_position, 100);
        QCOMPARE(s.v_position, 100);
        QCOMPARE(int(s.road_step), 2);
        QCOMPARE(int(s.last_road_column), 5);
        stack.undo();
        QCOMPARE(s.hexmap, original);
        stack.redo();
        stack.redo();
        QCOMPARE(s.hexmap, resized);
        stack.redo();
        QCOMPARE(s.hexmap, last);
        const std::vector<std::pair<int, int>> expected{{2, 1}, {-2, -1}, {2, 1}};
        QCOMPARE(shifts, expected);
    }

    // The scroll position stays within the range of the new map: a crop to a map smaller
    // than the view scrolls to the top-left.
    void viewShiftClamps_data() {
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("h");
        QTest::addColumn<int>("v");
        // 30 by 30 map: maxima 30 * 44 - 300 = 1020 and 30 * 51 + 20 - 300 = 1250.
        QTest::newRow("within") << 2 << -1 << 188 << 49;
        QTest::newRow("below zero") << -4 << -3 << 0 << 0;
        QTest::newRow("past the end") << 30 << 30 << 1020 << 1250;
    }
    void viewShiftClamps() {
        QFETCH(int, columns);
        QFETCH(int, rows);
        QFETCH(int, h);
        QFETCH(int, v);
        QORvars s;
        s.hexmap = HexMap(30, 30);
        s.h_position = 100;
        s.v_position = 100;
        shift_view(s, columns, rows);
        QCOMPARE(s.h_position, h);
        QCOMPARE(s.v_position, v);
    }
};

QTEST_GUILESS_MAIN(TestMapResize)
#include "test_mapresize.moc"
