// SPDX-License-Identifier: MIT
// The edges between hexes in the picture: which edge is nearest a point (near each side,
// near corners, beyond the map's border), which edges meet at a corner, and one name for
// both hexes' views of an edge.
#include "model/hexgeometry.h"
#include "model/hexshape.h"
#include "model/hexsidegeometry.h"

#include <QTest>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

using namespace qor;

Q_DECLARE_METATYPE(std::optional<qor::HexEdge>)

namespace {

QPointF centreOf(HexCoord h) {
    return QRectF(hex_picture_rect(h.col, h.row)).center();
}

QPointF cornerOf(HexCoord h, int k) {
    return QPointF(hex_picture_rect(h.col, h.row).topLeft()) + kHexCorners[std::size_t(k % 6)];
}

/// The middle of side s of hex h: halfway between corners s - 1 and s.
QPointF middleOf(HexCoord h, int s) {
    return (cornerOf(h, s - 1) + cornerOf(h, s)) / 2;
}

/// `a` moved a `t` part of the way to `b`.
QPointF towards(QPointF a, QPointF b, double t) {
    return a + t * (b - a);
}

QString text(const std::optional<HexEdge>& e) {
    if (!e)
        return QStringLiteral("none");
    return QStringLiteral("%1,%2 side %3").arg(e->hex.col).arg(e->hex.row).arg(e->side);
}

} // namespace

class TestHexsideGeometry : public QObject {
    Q_OBJECT

private slots:
    // The edge nearest a point on a 6 by 5 map, as the hex on the map sees it.
    void nearestEdge_data() {
        QTest::addColumn<QPointF>("point");
        QTest::addColumn<std::optional<HexEdge>>("edge");
        const auto edge = [](int c, int r, int s) { return std::optional<HexEdge>({{c, r}, s}); };
        // Near the middle of every side of an odd and an even column's hex, from inside.
        for (const HexCoord h : {HexCoord{3, 3}, HexCoord{4, 3}})
            for (int s = 1; s <= 6; ++s)
                QTest::addRow("%d,%d near side %d", h.col, h.row, s)
                    << towards(centreOf(h), middleOf(h, s), 0.8) << edge(h.col, h.row, s);
        // Near a corner, a little inside the hex, on the side of one of the two sides
        // that meet there: that side, not the edge between the two neighbours beyond.
        for (int k = 0; k < 6; ++k) {
            const HexCoord h{3, 3};
            const QPointF corner = cornerOf(h, k);
            const QPointF inside = towards(corner, centreOf(h), 0.12);
            QTest::addRow("3,3 corner %d towards side %d", k, k)
                << towards(inside, middleOf(h, k == 0 ? 6 : k), 0.3) << edge(3, 3, k == 0 ? 6 : k);
            QTest::addRow("3,3 corner %d towards side %d", k, k + 1)
                << towards(inside, middleOf(h, k + 1), 0.3) << edge(3, 3, k + 1);
        }
        // On the map's border: inside and a little beyond it, nothing far beyond.
        QTest::newRow("north border from inside")
            << towards(centreOf({2, 1}), middleOf({2, 1}, 1), 0.9) << edge(2, 1, 1);
        QTest::newRow("north border beyond")
            << middleOf({1, 1}, 1) + QPointF(0, -12) << edge(1, 1, 1);
        QTest::newRow("south-west of an even bottom hex beyond")
            << towards(middleOf({4, 5}, 5), centreOf({3, 6}), 0.4) << edge(4, 5, 5);
        QTest::newRow("north-east corner beyond the map")
            << middleOf({6, 1}, 2) + QPointF(8, -6) << edge(6, 1, 2);
        QTest::newRow("west border beyond")
            << middleOf({1, 3}, 5) + QPointF(-10, 4) << edge(1, 3, 5);
        QTest::newRow("far above the map")
            << middleOf({2, 1}, 1) + QPointF(0, -40) << std::optional<HexEdge>();
        QTest::newRow("far right of the map") << centreOf({8, 2}) << std::optional<HexEdge>();
        QTest::newRow("left of the map") << QPointF(-30, 60) << std::optional<HexEdge>();
    }
    void nearestEdge() {
        QFETCH(QPointF, point);
        QFETCH(std::optional<HexEdge>, edge);
        const std::optional<HexEdge> got = nearest_edge(point, 6, 5);
        QVERIFY2(got.has_value() == edge.has_value() && (!got || same_edge(*got, *edge)),
                 qPrintable(QStringLiteral("got %1, want %2").arg(text(got), text(edge))));
        if (got) {
            QVERIFY(got->hex.col >= 1 && got->hex.col <= 6 && got->hex.row >= 1 &&
                    got->hex.row <= 5);
            QVERIFY(edge_on_map(*got, 6, 5));
        }
    }

    // The nearest edge is the one whose line lies nearest, checked against every edge of
    // the map at points all over the picture.
    void nearestIsNearest() {
        for (int x = -30; x < 340; x += 7)
            for (int y = -30; y < 330; y += 5) {
                const QPointF p(x + 0.25, y + 0.75);
                double best = 1e9;
                for (int c = 1; c <= 6; ++c)
                    for (int r = 1; r <= 5; ++r)
                        for (int s = 1; s <= 6; ++s)
                            best = std::min(best, distance_to_edge(p, {{c, r}, s}));
                const std::optional<HexEdge> got = nearest_edge(p, 6, 5);
                if (best > kEdgeReach + 0.5) {
                    QVERIFY2(!got, qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
                    continue;
                }
                if (best < kEdgeReach - 0.5) {
                    QVERIFY2(got, qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
                    // Within the half pixel by which the two hexes' views of an edge differ.
                    QVERIFY2(distance_to_edge(p, *got) <= best + 0.75,
                             qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
                }
            }
    }

    // The four edges that touch an edge are exactly the other edges with an end at one of
    // its corners, found by where the corners lie in the picture.
    void touchingEdgesShareACorner() {
        const auto ends = [](HexEdge e) {
            const QLineF l = edge_line(e);
            return std::pair{l.p1(), l.p2()};
        };
        const auto meet = [](QPointF a, QPointF b) {
            return std::hypot(a.x() - b.x(), a.y() - b.y()) < 1.1;
        };
        for (int c = 2; c <= 5; ++c)
            for (int r = 2; r <= 5; ++r)
                for (int s = 1; s <= 6; ++s) {
                    const HexEdge e{{c, r}, s};
                    const auto [a, b] = ends(e);
                    std::set<std::uint32_t> want;
                    for (int c2 = c - 2; c2 <= c + 2; ++c2)
                        for (int r2 = r - 2; r2 <= r + 2; ++r2)
                            for (int s2 = 1; s2 <= 6; ++s2) {
                                const HexEdge o{{c2, r2}, s2};
                                if (same_edge(o, e))
                                    continue;
                                const auto [oa, ob] = ends(o);
                                if (meet(a, oa) || meet(a, ob) || meet(b, oa) || meet(b, ob))
                                    want.insert(edge_key(o));
                            }
                    std::set<std::uint32_t> got;
                    for (const HexEdge& t : touching_edges(e)) {
                        got.insert(edge_key(t));
                        QVERIFY(edges_touch(e, t));
                    }
                    QCOMPARE(got.size(), std::size_t(4));
                    QCOMPARE(got, want);
                }
        QVERIFY(!edges_touch({{3, 3}, 1}, {{3, 3}, 1}));
        QVERIFY(!edges_touch({{3, 3}, 1}, {{3, 3}, 4}));
    }

    // Both hexes' views of an edge name it alike; different edges never share a key, on
    // the largest map with its border.
    void oneNameForBothViews() {
        std::vector<std::uint32_t> keys;
        for (int c = 0; c <= 256; ++c)
            for (int r = 0; r <= 256; ++r)
                for (int s = 1; s <= 3; ++s) {
                    const HexEdge e{{c, r}, s};
                    if (!edge_on_map(e, 255, 255))
                        continue;
                    keys.push_back(edge_key(e));
                    const HexEdge other = edge_across(e);
                    QCOMPARE(edge_key(other), edge_key(e));
                    QVERIFY(same_edge(other, e));
                    QCOMPARE(canonical_edge(other), e);
                    QCOMPARE(edge_across(other), e);
                }
        std::sort(keys.begin(), keys.end());
        QVERIFY(std::adjacent_find(keys.begin(), keys.end()) == keys.end());
        // Every side of every hex is one of those edges.
        std::vector<std::uint32_t> sides;
        for (int c = 1; c <= 255; ++c)
            for (int r = 1; r <= 255; ++r)
                for (int s = 1; s <= 6; ++s)
                    sides.push_back(edge_key({{c, r}, s}));
        std::sort(sides.begin(), sides.end());
        sides.erase(std::unique(sides.begin(), sides.end()), sides.end());
        QCOMPARE(sides, keys);
        QVERIFY(edge_inside_map({{2, 2}, 4}, 3, 3));
        QVERIFY(!edge_inside_map({{2, 3}, 4}, 3, 3));
        QVERIFY(edge_on_map({{2, 3}, 4}, 3, 3));
        QVERIFY(!edge_on_map({{2, 5}, 1}, 3, 3));
        QCOMPARE(edge_from_map({{2, 4}, 1}, 3, 3), (HexEdge{{2, 3}, 4}));
    }

    void sideNames() {
        const QStringList names{u"north"_qs, u"north-east"_qs, u"south-east"_qs,
                                u"south"_qs, u"south-west"_qs, u"north-west"_qs};
        for (int s = 1; s <= 6; ++s)
            QCOMPARE(side_name(s), names[s - 1]);
        QCOMPARE(side_name(0), QString());
        QCOMPARE(turn_side(1, -1), 6);
        QCOMPARE(turn_side(5, 2), 1);
        QCOMPARE(turn_side(2, -2), 6);
    }
};

QTEST_GUILESS_MAIN(TestHexsideGeometry)
#include "test_hexsidegeometry.moc"
