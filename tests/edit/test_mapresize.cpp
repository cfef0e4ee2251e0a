// SPDX-License-Identifier: MIT
#include "edit/hexeditcommand.h"
#include "edit/mapdocument.h"
#include "edit/mapreplacecommand.h"
#include "edit/mapresize.h"
#include "support/edittileset.h"
#include "support/linkcheck.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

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
            for (int s = 1; s <= kSides; ++s) {
                const HexCoord n = neighbour(old.col, old.row, s);
                const bool off_before = !before.contains(n);
                const bool off_after = !after.contains(n.col + m.left, n.row + m.top);
                if (!staysAfter(before, m, n) && !(off_before && off_after))
                    for (int set = 1; set <= kRoadSets; ++set)
                        expected.road(set, s) = false;
            }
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

    // Roads that leave the board (flags off the map's edge) keep leaving it where that
    // edge stays, and go where the map grew beyond them; no flag ever points at a hex
    // without the flag back.
    void roadsLeavingTheBoard_data() { resizeKeepsEveryLink_data(); }
    void roadsLeavingTheBoard() {
        QFETCH(MapMargins, m);
        HexMap before = linkedMap(7, 6);
        for (int c = 1; c <= 7; ++c)
            for (int r = 1; r <= 6; ++r)
                for (int s = 1; s <= kSides; ++s)
                    if (!before.contains(neighbour(c, r, s)))
                        before.at(c, r).road(4, s) = true;
        const HexMap after = resized_map(before, m, testBlank());
        const QString difference = differenceFromMoved(before, after, m, testBlank());
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        for (const QString& fault : brokenLinks(after))
            QVERIFY2(fault.endsWith(QStringLiteral("points off the map")), qPrintable(fault));
        // An edge that did not move keeps every road leaving it.
        auto leaving = [](const HexMap& map, int col) {
            int n = 0;
            for (int r = 1; r <= map.map_height(); ++r)
                n += map.at(col, r).road(4, NorthEast) + map.at(col, r).road(4, SouthEast);
            return n;
        };
        if (m.right == 0 && m.top == 0 && m.bottom == 0)
            QCOMPARE(leaving(after, after.map_width()), leaving(before, 7));
    }

    // Hexsides stay on their geometric edges while one hex of the edge stays: an edge
    // to a hex that goes becomes a border edge, an edge between two hexes that go goes,
    // new edges are empty. Sections kept unread go with the map.
    void hexsidesStayOnTheirEdges_data() { resizeKeepsEveryLink_data(); }
    void hexsidesStayOnTheirEdges() {
        QFETCH(MapMargins, m);
        HexMap before(7, 6);
        int n = 0;
        for (int c = 1; c <= 7; ++c)
            for (int r = 1; r <= 6; ++r)
                for (int side = 1; side <= kSides; ++side)
                    if (before.hexsides().at({c, r}, side) == kNoHexside)
                        before.hexsides().set({c, r}, side, std::uint8_t(n++ % 250));
        before.kept_sections().push_back({"LATER", {"x"}});

        const HexMap after = resized_map(before, m, testBlank());
        const auto old_stays = [&](HexCoord c) { return staysAfter(before, m, c); };
        for (int c = 1; c <= after.map_width(); ++c)
            for (int r = 1; r <= after.map_height(); ++r)
                for (int side = 1; side <= kSides; ++side) {
                    const HexCoord old{c - m.left, r - m.top};
                    const HexCoord across = neighbour(old.col, old.row, side);
                    std::uint8_t expected = kNoHexside;
                    if (old_stays(old))
                        expected = before.hexsides().at(old, side);
                    else if (old_stays(across))
                        expected = before.hexsides().at(across, opposite_side(side));
                    QVERIFY2(after.hexsides().at({c, r}, side) == expected,
                             qPrintable(
                                 QStringLiteral("new hex %1,%2 side %3").arg(c).arg(r).arg(side)));
                }
        QCOMPARE(after.kept_sections(), before.kept_sections());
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
    // each earlier map and redo to the later ones; the document tells the views how the
    // hexes moved each time.
    void resizeUndoRestoresExactBytes() {
        MapDocument doc;
        doc.openMap(linkedMap(30, 30), QString(), QString());
        doc.setRoadLine({2, 5, 5});
        QSignalSpy shifts(&doc, &MapDocument::mapResized);
        const HexMap original = doc.map();

        auto edit = [&](HexCoord c) {
            auto command = std::make_unique<HexEditCommand>(doc, QStringLiteral("Raise"), false);
            command->record({c}, [&] { ++doc.mutableMap().at(c).level; });
            push_edit(doc, std::move(command));
        };
        edit({1, 1});
        const HexMap edited = doc.map();

        const MapMargins m{2, -3, 1, -4};
        doc.push(new MapReplaceCommand(doc, QStringLiteral("Resize"),
                                       resized_map(doc.map(), m, testBlank()), m.left, m.top),
                 {});
        const HexMap resized = doc.map();
        QCOMPARE(int(resized.map_width()), 29);
        QCOMPARE(resized.at(3, 2).level, edited.at(1, 1).level);
        QCOMPARE(int(doc.roadLine().road_step),
                 0); // the road line ends with the map it was drawn on
        edit({29, 27});
        const HexMap last = doc.map();

        doc.undo();
        QCOMPARE(doc.map(), resized);
        doc.undo();
        QCOMPARE(doc.map(), edited);
        QCOMPARE(int(doc.roadLine().road_step), 2);
        QCOMPARE(int(doc.roadLine().last_road_column), 5);
        doc.undo();
        QCOMPARE(doc.map(), original);
        doc.redo();
        doc.redo();
        QCOMPARE(doc.map(), resized);
        doc.redo();
        QCOMPARE(doc.map(), last);
        const QList<QList<QVariant>> expected{{2, 1}, {-2, -1}, {2, 1}};
        QCOMPARE(shifts, expected);
    }
};

QTEST_GUILESS_MAIN(TestMapResize)
#include "test_mapresize.moc"
