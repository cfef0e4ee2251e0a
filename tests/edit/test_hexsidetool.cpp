// SPDX-License-Identifier: MIT
// The hexside tool on a document, driven through a small view of its own (map pixels
// are view pixels): presses and drags along the edges, the right button, the chain a
// drag draws, one step of the history per stroke, the status text and the outline of
// the edge under the pointer, and how the tool manager chooses it.
#include "edit/hexeditcommand.h"
#include "edit/mapdocument.h"
#include "edit/statustext.h"
#include "edit/tilemenus.h"
#include "edit/toolmanager.h"
#include "edit/toolnames.h"
#include "edit/toolview.h"
#include "model/hexgeometry.h"
#include "model/hexshape.h"
#include "model/hexsidegeometry.h"
#include "support/edittileset.h"
#include "support/tilesetfixture.h"

#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <deque>
#include <map>
#include <memory>
#include <set>

using namespace qor;
using namespace qor::test;

Q_DECLARE_METATYPE(qor::HexEdge)
Q_DECLARE_METATYPE(std::vector<qor::HexCoord>)

namespace {

class FakeView final : public ToolView {
public:
    explicit FakeView(const MapDocument& doc) : doc_(doc) {}

    std::optional<HexCoord> hexAt(QPointF p) const override {
        const QPoint pixel(int(std::floor(p.x())), int(std::floor(p.y())));
        return hex_at(pixel, doc_.map().map_width(), doc_.map().map_height(),
                      doc_.tiles().ground_mask);
    }
    QPointF mapToView(QPointF p) const override { return p; }
    double viewScale() const override { return 1; }
    std::optional<QPointF> pointerOnMap() const override { return pointer; }
    QPointF viewCentre() const override { return {100, 100}; }
    BlockPicture blockPicture(const HexBlock&) const override { return {}; }
    void updateOverlay() override { ++overlay_updates; }

    std::optional<QPointF> pointer;
    int overlay_updates = 0;

private:
    const MapDocument& doc_;
};

QPointF centreOf(HexCoord h) {
    return QRectF(hex_picture_rect(h.col, h.row)).center();
}

/// The middle of side s of hex h, from the hex's rectangle and corners.
QPointF middleOf(HexCoord h, int s) {
    const QPointF at = hex_picture_rect(h.col, h.row).topLeft();
    return at + (kHexCorners[std::size_t(s - 1)] + kHexCorners[std::size_t(s % 6)]) / 2;
}

/// A point inside hex h, near the middle of its side s.
QPointF nearSide(HexCoord h, int s) {
    return centreOf(h) + 0.8 * (middleOf(h, s) - centreOf(h));
}

/// A document with four hexside sets ("Hexside 0" to "Hexside 3"), the view and the
/// tools, the hexside tool chosen with set 1.
struct Fixture {
    MapDocument doc;
    FakeView view{doc};
    ToolManager tools{doc, view};

    explicit Fixture(HexMap map = blankMap(8, 6), int hexside_sets = 4) {
        auto tiles = std::make_shared<Tileset>(makeEditTileset(3, 7, 2, 2, hexside_sets));
        tiles->ground_mask = groundMaskImage(true);
        doc.setTiles(std::move(tiles));
        doc.openMap(std::move(map), QString(), QString());
        tools.choose({HexsideFromMenu, 1});
    }

    ToolEvent at(QPointF p, Qt::MouseButton button = Qt::NoButton,
                 Qt::KeyboardModifiers modifiers = {}) const {
        return {p, view.hexAt(p), true, button, modifiers};
    }
    void press(QPointF p, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = {}) {
        view.pointer = p;
        tools.press(at(p, button, modifiers));
    }
    void move(QPointF p) {
        view.pointer = p;
        tools.move(at(p));
    }
    void release(QPointF p, Qt::MouseButton button = Qt::LeftButton) {
        tools.release(at(p, button));
    }
    void drag(std::initializer_list<QPointF> path, Qt::MouseButton button = Qt::LeftButton) {
        QPointF last = *path.begin();
        press(last, button);
        for (auto it = path.begin() + 1; it != path.end(); ++it)
            move(last = *it);
        release(last, button);
    }
    std::uint8_t side(HexCoord h, int s) const { return doc.map().hexsides().at(h, s); }
    int steps() const { return doc.undoStack().count(); }
};

/// The edges holding a set, by edge_key.
std::set<std::uint32_t> setEdges(const HexMap& map) {
    std::set<std::uint32_t> out;
    for (const HexsideEntry& e : map.hexsides().entries())
        out.insert(edge_key(e.edge));
    return out;
}

/// Whether the edges holding `set` (any, for -1) form one chain: every edge is reached
/// from the first through edges that share a corner.
bool connected(const HexMap& map, int set = -1) {
    std::vector<HexEdge> edges;
    for (const HexsideEntry& e : map.hexsides().entries())
        if (set < 0 || e.set == set)
            edges.push_back(e.edge);
    if (edges.empty())
        return true;
    std::set<std::uint32_t> reached{edge_key(edges[0])};
    std::deque<HexEdge> todo{edges[0]};
    while (!todo.empty()) {
        const HexEdge e = todo.front();
        todo.pop_front();
        for (const HexEdge& o : edges)
            if (!reached.count(edge_key(o)) && edges_touch(e, o)) {
                reached.insert(edge_key(o));
                todo.push_back(o);
            }
    }
    return reached.size() == edges.size();
}

/// The fewest edges from `from` to `to` that share corners one after the other, both
/// counted (a search over the edges of a w by h map).
int chainLength(HexEdge from, HexEdge to, int w, int h) {
    std::map<std::uint32_t, int> length{{edge_key(from), 1}};
    std::deque<HexEdge> todo{from};
    while (!todo.empty()) {
        const HexEdge e = todo.front();
        todo.pop_front();
        if (same_edge(e, to))
            return length[edge_key(e)];
        for (const HexEdge& t : touching_edges(e))
            if (edge_on_map(t, w, h) && !length.count(edge_key(t))) {
                length[edge_key(t)] = length[edge_key(e)] + 1;
                todo.push_back(t);
            }
    }
    return -1;
}

} // namespace

class TestHexsideTool : public QObject {
    Q_OBJECT

private slots:
    // A press sets the edge nearest the pointer, inside the map or on its border, to the
    // chosen set; nothing else changes.
    void pressSetsTheNearestEdge_data() {
        QTest::addColumn<QPointF>("point");
        QTest::addColumn<HexEdge>("edge");
        for (int s = 1; s <= 6; ++s)
            QTest::addRow("odd column side %d", s) << nearSide({3, 3}, s) << HexEdge{{3, 3}, s};
        for (int s = 1; s <= 6; ++s)
            QTest::addRow("even column side %d", s) << nearSide({4, 3}, s) << HexEdge{{4, 3}, s};
        QTest::newRow("north border, beyond the map")
            << middleOf({3, 1}, 1) + QPointF(0, -10) << HexEdge{{3, 1}, 1};
        QTest::newRow("south border of an even column")
            << nearSide({6, 6}, 4) << HexEdge{{6, 6}, 4};
        QTest::newRow("west border") << nearSide({1, 4}, 6) << HexEdge{{1, 4}, 6};
        QTest::newRow("east border beyond")
            << middleOf({8, 2}, 3) + QPointF(6, 3) << HexEdge{{8, 2}, 3};
    }
    void pressSetsTheNearestEdge() {
        QFETCH(QPointF, point);
        QFETCH(HexEdge, edge);
        Fixture f;
        f.press(point);
        f.release(point);
        QCOMPARE(f.side(edge.hex, edge.side), std::uint8_t(1));
        QCOMPARE(f.doc.map().hexsides().count(), 1);
        QCOMPARE(f.steps(), 1);
        QCOMPARE(f.doc.undoStack().undoText(), u"Draw Hexside 1"_qs);
        // The cells are untouched.
        HexMap cells = f.doc.map();
        cells.hexsides().clear();
        QCOMPARE(cells, blankMap(8, 6));
    }

    // The right button removes, whatever set the edge holds (one the tileset lacks too);
    // the middle button and presses far from the map do nothing.
    void rightButtonRemoves() {
        HexMap map = blankMap(8, 6);
        map.hexsides().set({3, 3}, 1, 2);
        map.hexsides().set({3, 3}, 2, 200);
        map.hexsides().set({5, 5}, 4, 3);
        Fixture f(map);
        f.drag({nearSide({3, 3}, 1), nearSide({3, 3}, 2)}, Qt::RightButton);
        QCOMPARE(f.side({3, 3}, 1), kNoHexside);
        QCOMPARE(f.side({3, 3}, 2), kNoHexside);
        QCOMPARE(f.side({5, 5}, 4), std::uint8_t(3));
        QCOMPARE(f.steps(), 1);
        QCOMPARE(f.doc.undoStack().undoText(), u"Remove Hexsides"_qs);
        f.doc.undo();
        QCOMPARE(f.doc.map(), map);

        f.press(nearSide({5, 5}, 4), Qt::MiddleButton);
        f.press(QPointF(-80, -80));
        f.press(QPointF(900, 100), Qt::RightButton);
        QCOMPARE(f.doc.map(), map);
        QCOMPARE(f.doc.undoStack().index(), 0);
    }

    // A drag is one step; undo brings back every edge exactly as it was (sets the
    // tileset lacks and edges the drag passed twice included), redo the drawn line. Edges
    // the drag did not pass keep their sets.
    void dragIsOneStepAndUndoesExactly() {
        HexMap map = blankMap(8, 6);
        map.hexsides().set({2, 2}, 3, 200); // on the way, a set the tileset lacks
        map.hexsides().set({6, 5}, 2, 200); // elsewhere
        map.hexsides().set({7, 2}, 4, 0);
        Fixture f(map);
        f.drag({nearSide({2, 2}, 2), nearSide({2, 2}, 3), nearSide({3, 3}, 2), nearSide({3, 3}, 3),
                nearSide({3, 3}, 2), nearSide({4, 3}, 3)});
        QCOMPARE(f.steps(), 1);
        const HexMap drawn = f.doc.map();
        QCOMPARE(drawn.hexsides().at({2, 2}, 3), std::uint8_t(1));
        QCOMPARE(drawn.hexsides().at({6, 5}, 2), std::uint8_t(200));
        QVERIFY(connected(drawn, 1));
        QCOMPARE(drawn.hexsides().at({7, 2}, 4), std::uint8_t(0));
        f.doc.undo();
        QCOMPARE(f.doc.map(), map);
        f.doc.redo();
        QCOMPARE(f.doc.map(), drawn);
        // A second drag is a step of its own.
        f.drag({nearSide({6, 2}, 1), nearSide({6, 2}, 2)});
        QCOMPARE(f.steps(), 2);
    }

    // However far the pointer jumps between two moves, the drag draws a connected line:
    // the shortest chain of edges from the last edge to the one now under the pointer,
    // never an edge beyond the way between.
    void jumpsDrawTheShortestChain_data() {
        QTest::addColumn<QPointF>("from");
        QTest::addColumn<QPointF>("to");
        QTest::addColumn<HexEdge>("first");
        QTest::addColumn<HexEdge>("last");
        QTest::newRow("across a hex") << nearSide({3, 3}, 1) << nearSide({3, 3}, 4)
                                      << HexEdge{{3, 3}, 1} << HexEdge{{3, 3}, 4};
        QTest::newRow("three hexes right") << nearSide({2, 3}, 2) << nearSide({5, 3}, 2)
                                           << HexEdge{{2, 3}, 2} << HexEdge{{5, 3}, 2};
        QTest::newRow("down a column") << nearSide({4, 1}, 5) << nearSide({4, 5}, 5)
                                       << HexEdge{{4, 1}, 5} << HexEdge{{4, 5}, 5};
        QTest::newRow("diagonal") << nearSide({1, 1}, 3) << nearSide({6, 5}, 6)
                                  << HexEdge{{1, 1}, 3} << HexEdge{{6, 5}, 6};
        QTest::newRow("along the border")
            << middleOf({1, 1}, 1) + QPointF(0, -8) << middleOf({7, 1}, 1) + QPointF(0, -8)
            << HexEdge{{1, 1}, 1} << HexEdge{{7, 1}, 1};
    }
    void jumpsDrawTheShortestChain() {
        QFETCH(QPointF, from);
        QFETCH(QPointF, to);
        QFETCH(HexEdge, first);
        QFETCH(HexEdge, last);
        Fixture f;
        f.drag({from, to});
        const HexMap& map = f.doc.map();
        QCOMPARE(map.hexsides().at(first.hex, first.side), std::uint8_t(1));
        QCOMPARE(map.hexsides().at(last.hex, last.side), std::uint8_t(1));
        QVERIFY(connected(map));
        // The pointer's path is followed in small steps, so the line is no longer than
        // the chains joining the edges nearest the points along it; it is never shorter
        // than the shortest chain between its ends.
        QVERIFY(map.hexsides().count() >= chainLength(first, last, 8, 6));
        QVERIFY2(map.hexsides().count() <= chainLength(first, last, 8, 6) + 2,
                 qPrintable(QString::number(map.hexsides().count())));
        // Every edge drawn lies near the pointer's path.
        const QLineF path(from, to);
        for (const HexsideEntry& e : map.hexsides().entries()) {
            const QPointF m = middleOf(e.edge.hex, e.edge.side);
            const QPointF d = path.p2() - path.p1();
            const double t = std::clamp(
                QPointF::dotProduct(m - path.p1(), d) / QPointF::dotProduct(d, d), 0.0, 1.0);
            const QPointF n = path.p1() + t * d;
            QVERIFY(std::hypot(m.x() - n.x(), m.y() - n.y()) < 40);
        }
        QCOMPARE(f.steps(), 1);
    }

    // Moving the pointer in small steps along a row of edges draws exactly those edges:
    // here the zigzag between columns 3 and 4, rows 2 to 4.
    void slowDragDrawsTheEdgesPassed() {
        Fixture f;
        std::vector<QPointF> points;
        std::set<std::uint32_t> want;
        for (int r = 2; r <= 4; ++r)
            for (int s : {2, 3}) {
                // Column 3 is odd: its north-east and south-east sides face column 4.
                const QLineF l = edge_line({{3, r}, s});
                for (double t = 0.2; t <= 0.8; t += 0.1)
                    points.push_back(l.pointAt(t));
                want.insert(edge_key({{3, r}, s}));
            }
        f.press(points[0]);
        for (const QPointF& p : points)
            f.move(p);
        f.release(points.back());
        QCOMPARE(setEdges(f.doc.map()), want);
    }

    // The changed edges' hexes are announced, both of each edge; the stroke's step knows
    // them too.
    void bothHexesAreAnnounced() {
        Fixture f;
        QSignalSpy spy(&f.doc, &MapDocument::hexesChanged);
        f.press(nearSide({3, 3}, 2));
        QVERIFY(spy.count() >= 1);
        std::set<std::pair<int, int>> hexes;
        for (const QList<QVariant>& args : spy)
            for (const HexCoord& h : args.at(0).value<std::vector<HexCoord>>())
                hexes.insert({h.col, h.row});
        QVERIFY(hexes.count({3, 3}));
        QVERIFY(hexes.count({4, 2}));
        spy.clear();
        f.doc.undo();
        QCOMPARE(spy.count(), 1);
        const auto undone = spy.at(0).at(0).value<std::vector<HexCoord>>();
        QCOMPARE(undone, (std::vector<HexCoord>{{3, 3}, {4, 2}}));
    }

    // The status bar names the edge under the pointer and what it holds; the outline
    // follows the pointer and goes when it leaves the view.
    void statusNamesTheEdge_data() {
        QTest::addColumn<QPointF>("point");
        QTest::addColumn<QString>("text");
        QTest::newRow("south of 0304")
            << nearSide({3, 4}, 4) << u"hexside 0304-0305, south of 0304: Hexside 2"_qs;
        QTest::newRow("seen from the hex below")
            << nearSide({3, 5}, 1) << u"hexside 0304-0305, south of 0304: Hexside 2"_qs;
        QTest::newRow("north-east of an odd column")
            << nearSide({3, 4}, 2) << u"hexside 0304-0403, north-east of 0304: none"_qs;
        QTest::newRow("named from the first column")
            << nearSide({4, 3}, 5) << u"hexside 0304-0403, north-east of 0304: none"_qs;
        QTest::newRow("map edge") << middleOf({3, 1}, 1) + QPointF(0, -6)
                                  << u"hexside north of 0301 (map edge): Hexside 1"_qs;
        QTest::newRow("set the tileset lacks")
            << nearSide({8, 6}, 3) << u"hexside south-east of 0806 (map edge): Hexside 200"_qs;
    }
    void statusNamesTheEdge() {
        QFETCH(QPointF, point);
        QFETCH(QString, text);
        HexMap map = blankMap(8, 6);
        map.hexsides().set({3, 4}, 4, 2);
        map.hexsides().set({3, 1}, 1, 1);
        map.hexsides().set({8, 6}, 3, 200);
        Fixture f(map);
        QSignalSpy texts(&f.tools, &ToolManager::pointerTextChanged);
        const int updates = f.view.overlay_updates;
        f.move(point);
        QCOMPARE(f.tools.pointerText(), text);
        QCOMPARE(texts.count(), 1);
        QVERIFY(f.view.overlay_updates > updates);
        QVERIFY(f.tools.hexsideTool().edgeUnderPointer().has_value());
        f.tools.leave();
        QCOMPARE(f.tools.pointerText(), QString());
        QVERIFY(!f.tools.hexsideTool().edgeUnderPointer());
        // Other tools leave the status to the hex.
        f.tools.choose({RaiseGround, 0});
        f.move(point);
        QCOMPARE(f.tools.pointerText(), QString());
    }

    // The outline of the edge under the pointer is drawn over the map, along the edge.
    void outlineIsDrawnOnTheEdge() {
        Fixture f;
        f.move(nearSide({3, 3}, 1));
        QImage overlay(400, 400, QImage::Format_ARGB32_Premultiplied);
        overlay.fill(Qt::transparent);
        QPainter painter(&overlay);
        f.tools.paintOverlay(painter);
        painter.end();
        const QPointF m = middleOf({3, 3}, 1);
        QVERIFY(qAlpha(overlay.pixel(m.toPoint())) > 0);
        QCOMPARE(qAlpha(overlay.pixel(centreOf({3, 3}).toPoint())), 0);
        const QPointF other = middleOf({3, 3}, 4);
        QCOMPARE(qAlpha(overlay.pixel(other.toPoint())), 0);
    }

    // The tool as the manager chooses it: its set, its name and step names, the Alt+click
    // pick of an edge's set, the tool bar button and the menu.
    void chosenThroughTheManager() {
        HexMap map = blankMap(8, 6);
        map.hexsides().set({3, 3}, 2, 3);
        map.hexsides().set({5, 3}, 2, 200);
        Fixture f(map);
        f.tools.choose({HexsideFromMenu, 2});
        QCOMPARE(f.tools.current(), &f.tools.hexsideTool());
        QCOMPARE(f.tools.choice(), (ToolChoice{HexsideFromMenu, 2}));
        QCOMPARE(f.tools.toolName(), u"Hexside 2"_qs);
        QCOMPARE(tool_bar_button_of(f.tools.choice()), ToolBarButton::Hexsides);
        QCOMPARE(menu_tool(f.doc.tiles(), TileMenu::Hexside, 3), (ToolChoice{HexsideFromMenu, 3}));
        QVERIFY(!menu_tool(f.doc.tiles(), TileMenu::Hexside, 4));
        QCOMPARE(preview_picture(f.doc.tiles(), {HexsideFromMenu, 1}).pixel(0, 0),
                 editSetColour(TileMenu::Hexside, 1, false));
        QCOMPARE(step_name(f.doc.tiles(), {HexsideFromMenu, 2}, MouseButton::Left),
                 u"Draw Hexside 2"_qs);
        // Alt+click picks the set of the edge, not a set the tileset lacks.
        QSignalSpy picked(&f.tools, &ToolManager::picked);
        f.press(nearSide({3, 3}, 2), Qt::LeftButton, Qt::AltModifier);
        QCOMPARE(f.tools.choice(), (ToolChoice{HexsideFromMenu, 3}));
        QCOMPARE(picked.count(), 1);
        f.press(nearSide({5, 3}, 2), Qt::LeftButton, Qt::AltModifier);
        f.press(nearSide({6, 4}, 4), Qt::LeftButton, Qt::AltModifier);
        QCOMPARE(f.tools.choice(), (ToolChoice{HexsideFromMenu, 3}));
        QCOMPARE(f.doc.map(), map);
        // The selection tool and back keep the set.
        f.tools.choose({SelectHexes, 0});
        QCOMPARE(f.tools.toolName(), u"Select"_qs);
        f.tools.choose({HexsideFromMenu, f.tools.hexsideTool().set()});
        QCOMPARE(f.tools.choice(), (ToolChoice{HexsideFromMenu, 3}));
    }

    // With a tileset without hexside sets the tool still names edges and removes
    // hexsides, but draws nothing and says why.
    void tilesetWithoutHexsides() {
        HexMap map = blankMap(6, 5);
        map.hexsides().set({2, 2}, 1, 4);
        Fixture f(map, 0);
        QCOMPARE(f.tools.toolName(), u"Hexsides"_qs);
        QSignalSpy notices(&f.tools, &ToolManager::notice);
        f.press(nearSide({3, 3}, 1));
        QCOMPARE(f.doc.map(), map);
        QVERIFY(notices.count() >= 1);
        QCOMPARE(notices.last().at(0).toString(), u"This tileset has no hexside sets to draw"_qs);
        f.move(nearSide({2, 2}, 1));
        QCOMPARE(f.tools.pointerText(), u"hexside 0201-0202, south of 0201: Hexside 4"_qs);
        f.press(nearSide({2, 2}, 1), Qt::RightButton);
        QCOMPARE(f.doc.map().hexsides().count(), 0);
    }

    // An undo in the middle of a stroke: the rest of the stroke is a step of its own and
    // does not merge into an older one.
    void undoDuringAStroke() {
        Fixture f;
        f.drag({nearSide({2, 2}, 1)});
        QCOMPARE(f.steps(), 1);
        f.press(nearSide({5, 2}, 1));
        f.move(nearSide({5, 2}, 2));
        QCOMPARE(f.steps(), 2);
        f.doc.undo();
        f.move(nearSide({5, 3}, 3));
        f.release(nearSide({5, 3}, 3));
        QCOMPARE(f.doc.undoStack().index(), 2);
        QCOMPARE(f.side({5, 2}, 1), kNoHexside);
        QCOMPARE(f.side({5, 3}, 3), std::uint8_t(1));
        QCOMPARE(f.side({2, 2}, 1), std::uint8_t(1));
    }

    // The step records edges by either hex's view, and only those that changed.
    void commandRecordsEdges() {
        Fixture f;
        auto command = std::make_unique<HexEditCommand>(f.doc, u"test"_qs, false);
        command->recordEdges({{{3, 3}, 4}, {{3, 4}, 1}, {{2, 2}, 1}, {{9, 9}, 1}}, [&] {
            f.doc.mutableMap().hexsides().set({3, 4}, 1, 2);
        });
        QCOMPARE(command->changedEdges(), (std::vector<HexEdge>{{{3, 3}, 4}}));
        QCOMPARE(command->changedHexes(), (std::vector<HexCoord>{{3, 3}, {3, 4}}));
        QVERIFY(!command->changesNothing());
        QCOMPARE(command->size(), std::size_t(0));
    }
};

QTEST_GUILESS_MAIN(TestHexsideTool)
#include "test_hexsidetool.moc"
