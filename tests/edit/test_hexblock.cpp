// SPDX-License-Identifier: MIT
#include "edit/blockedits.h"
#include "edit/hexblock.h"
#include "edit/mapdocument.h"
#include "model/newmap.h"
#include "support/edittileset.h"
#include "support/linkcheck.h"

#include <QTest>
#include <QUndoStack>

#include <memory>

#include <optional>

using namespace qor;
using namespace qor::test;

Q_DECLARE_METATYPE(qor::HexCoord)
Q_DECLARE_METATYPE(qor::BlockTransform)
Q_DECLARE_METATYPE(std::optional<qor::HexCoord>)

namespace {

/// Puts `map`, drawn from `tiles`, into `doc` with a fresh history.
void open(MapDocument& doc, HexMap map, Tileset tiles) {
    doc.setTiles(std::make_shared<const Tileset>(std::move(tiles)));
    doc.openMap(std::move(map), QString(), QString());
}

/// Centre of a hex in units of one column across and half a row down: even columns sit
/// half a row lower. Straight from the drawing, independent of the neighbour table.
QPoint centre(int col, int row) {
    return {col, 2 * row + (col % 2 == 0 ? 1 : 0)};
}

/// What a turn does to a vector between hex centres.
QPoint turn(BlockTransform t, QPoint v) {
    switch (t) {
    case BlockTransform::Rotate180:
        return -v;
    case BlockTransform::MirrorLeftRight:
        return {-v.x(), v.y()};
    case BlockTransform::MirrorTopBottom:
        return {v.x(), -v.y()};
    }
    return v;
}

/// Road flags and the rest of a hex apart: the hex without its roads.
hexcell withoutRoads(hexcell h) {
    for (auto& set : h.road_side)
        for (bool& flag : set)
            flag = false;
    return h;
}

/// The hexes a block covers on the map with cell 0, 0 at top_left.
HexSelection area(const HexMap& map, const HexBlock& block, HexCoord top_left) {
    return selection_of(block, top_left, map.map_width(), map.map_height());
}

/// Checks a paste against what it must do, hex by hex: pasted hexes hold the block's
/// bytes and keep only the links among themselves; other hexes keep their bytes except
/// flags into the pasted area. Every hex that differs must be among `changed`. Returns
/// the first fault, empty when there is none.
QString pasteFault(const HexMap& before, const HexMap& after, const HexBlock& block,
                   HexCoord top_left, const std::vector<HexCoord>& changed) {
    const HexSelection pasted = area(after, block, top_left);
    HexSelection reported(after.map_width(), after.map_height());
    for (const HexCoord& h : changed)
        reported.set(h, true);
    for (int c = 1; c <= after.map_width(); ++c)
        for (int r = 1; r <= after.map_height(); ++r) {
            const QString where = QStringLiteral("hex %1,%2: ").arg(c).arg(r);
            const bool in = pasted.contains({c, r});
            const hexcell& now = after.at(c, r);
            const hexcell& source =
                in ? block.at(c - top_left.col, r - top_left.row) : before.at(c, r);
            if (!(withoutRoads(now) == withoutRoads(source)))
                return where + QStringLiteral("wrong contents");
            for (int s = 1; s <= kSides; ++s) {
                const bool towards_area = pasted.contains(neighbour(c, r, s));
                for (int set = 1; set <= kRoadSets; ++set) {
                    const bool expected = in == towards_area && source.road(set, s);
                    if (now.road(set, s) != expected)
                        return where + QStringLiteral("set %1 side %2 is %3")
                                           .arg(set)
                                           .arg(s)
                                           .arg(now.road(set, s));
                }
            }
            if (!(now == before.at(c, r)) && !reported.contains({c, r}))
                return where + QStringLiteral("changed but not reported");
        }
    return {};
}

/// A block of columns by rows whose cells carry their own index in `ground`, road set r
/// on side r (1..6) only, and a hole in cell 0, 0 when its columns have more than one
/// row (so that every column keeps a hex).
HexBlock numberedBlock(int columns, int rows, bool first_even) {
    HexBlock b;
    b.columns = columns;
    b.rows = rows;
    b.first_column_even = first_even;
    for (int k = 0; k < columns * rows; ++k) {
        hexcell h;
        h.ground = std::uint8_t(k);
        for (int s = 1; s <= kSides; ++s)
            h.road(s, s) = true;
        b.cells.push_back(h);
        b.present.push_back(k != 0 || rows == 1);
    }
    return b;
}

/// Whether every hex of `turned`, placed at column `dest_col`, sits where the turn t
/// moves the hex of `block` at column `source_col`, with its roads turned along: the
/// centres move as one rigid body (one common offset) and every road side points
/// where the turned side points. Returns the first fault, empty when there is none.
QString rigidFault(const HexBlock& block, int source_col, const HexBlock& turned, int dest_col,
                   BlockTransform t) {
    std::optional<QPoint> offset;
    int found = 0;
    for (int i = 0; i < turned.columns; ++i)
        for (int j = 0; j < turned.rows; ++j) {
            if (!turned.has(i, j))
                continue;
            ++found;
            const int k = turned.at(i, j).ground;
            const int si = k / block.rows, sj = k % block.rows;
            if (!block.has(si, sj))
                return QStringLiteral("cell %1 came from a hole").arg(k);
            const HexCoord src{source_col + si, 1 + sj}, dst{dest_col + i, 1 + j};
            const QPoint d = centre(dst.col, dst.row) - turn(t, centre(src.col, src.row));
            if (offset && *offset != d)
                return QStringLiteral("cell %1 leaves the rigid body").arg(k);
            offset = d;
            for (int r = 1; r <= kSides; ++r) {
                int side = 0;
                for (int s = 1; s <= kSides; ++s)
                    if (turned.at(i, j).road(r, s))
                        side = s;
                const HexCoord sn = neighbour(src.col, src.row, r);
                const HexCoord dn = neighbour(dst.col, dst.row, side);
                const QPoint want = turn(t, centre(sn.col, sn.row) - centre(src.col, src.row));
                if (side == 0 || centre(dn.col, dn.row) - centre(dst.col, dst.row) != want)
                    return QStringLiteral("cell %1 road set %2 points the wrong way").arg(k).arg(r);
            }
        }
    int present = 0;
    for (bool p : block.present)
        present += p;
    return found == present ? QString() : QStringLiteral("hexes lost");
}

int countFlags(const HexMap& map, int set) {
    int n = 0;
    for (const RoadFlag& f : roadFlags(map))
        n += f.set == set;
    return n;
}

const BlockTransform kTransforms[] = {BlockTransform::Rotate180, BlockTransform::MirrorLeftRight,
                                      BlockTransform::MirrorTopBottom};

} // namespace

class TestHexBlock : public QObject {
    Q_OBJECT

private slots:
    // A copy holds the selected hexes byte for byte, except road flags towards hexes
    // outside the selection; holes are absent; the map is not changed.
    void copyDropsLinksOutOfTheSelection() {
        const HexMap map = linkedMap(8, 7);
        HexSelection sel(8, 7);
        sel.addRect(QRect(2, 2, 4, 3));
        sel.removeRect(QRect(3, 3, 1, 1));
        const HexMap before = map;
        const HexBlock b = copy_block(map, sel);
        QCOMPARE(map, before);
        QCOMPARE(b.columns, 4);
        QCOMPARE(b.rows, 3);
        QVERIFY(b.first_column_even);
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 3; ++j) {
                const HexCoord c{2 + i, 2 + j};
                QCOMPARE(b.has(i, j), sel.contains(c));
                if (!b.has(i, j)) {
                    QCOMPARE(b.at(i, j), hexcell{});
                    continue;
                }
                QCOMPARE(withoutRoads(b.at(i, j)), withoutRoads(map.at(c)));
                for (int s = 1; s <= kSides; ++s)
                    for (int set = 1; set <= kRoadSets; ++set)
                        QCOMPARE(b.at(i, j).road(set, s),
                                 map.at(c).road(set, s) &&
                                     sel.contains(neighbour(c.col, c.row, s)));
            }
    }

    // Copy then paste within one map and between two: pasted hexes hold the copied
    // bytes, keep their links among themselves and link to nothing around them.
    void pasteRoundTrip_data() {
        QTest::addColumn<QRect>("source");
        QTest::addColumn<QRect>("hole");
        QTest::addColumn<bool>("sameMap");
        QTest::addColumn<HexCoord>("to");
        QTest::newRow("same map, two columns right")
            << QRect(1, 1, 3, 3) << QRect() << true << HexCoord{5, 4};
        QTest::newRow("same map, over its own source")
            << QRect(2, 2, 4, 4) << QRect() << true << HexCoord{4, 3};
        QTest::newRow("same map, with a hole")
            << QRect(3, 2, 4, 5) << QRect(4, 4, 2, 1) << true << HexCoord{1, 1};
        QTest::newRow("same map, over the bottom-right edges")
            << QRect(1, 1, 4, 4) << QRect() << true << HexCoord{9, 8};
        QTest::newRow("same map, over the top-left edges")
            << QRect(5, 5, 4, 4) << QRect() << true << HexCoord{-1, -2};
        QTest::newRow("other map") << QRect(2, 3, 5, 4) << QRect() << false << HexCoord{2, 1};
        QTest::newRow("other map, with a hole")
            << QRect(1, 1, 6, 6) << QRect(3, 3, 2, 2) << false << HexCoord{3, 2};
        QTest::newRow("one column, even to odd")
            << QRect(4, 2, 1, 5) << QRect() << false << HexCoord{3, 3};
    }
    void pasteRoundTrip() {
        QFETCH(QRect, source);
        QFETCH(QRect, hole);
        QFETCH(bool, sameMap);
        QFETCH(HexCoord, to);
        const HexMap from = linkedMap(10, 9);
        HexSelection sel(10, 9);
        sel.addRect(source);
        sel.removeRect(hole);
        const HexBlock b = copy_block(from, sel);
        QVERIFY(paste_fits_parity(b, to));

        HexMap target = sameMap ? from : linkedMap(7, 6);
        // The target's own river crosses the pasted area in some rows: its flags into the
        // area must go too.
        const HexMap before = target;
        const std::vector<HexCoord> changed = paste_block(target, b, to);
        const QString fault = pasteFault(before, target, b, to, changed);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        const QStringList broken = brokenLinks(target);
        QVERIFY2(broken.isEmpty(), qPrintable(broken.join(u'\n')));

        // Copying the pasted hexes back gives the same block where nothing was cut off
        // (a block of one column may change its parity).
        const HexSelection pasted = area(target, b, to);
        if (pasted.count() == sel.count() && b.columns > 1)
            QCOMPARE(copy_block(target, pasted), b);
    }

    // A block put on a column of the other parity would join other hexes than it had:
    // the paste refuses it and changes nothing.
    void pasteRefusesWrongParity_data() {
        QTest::addColumn<int>("firstColumn"); // of the copy
        QTest::addColumn<int>("to");
        QTest::addColumn<bool>("fits");
        QTest::newRow("odd to odd") << 1 << 3 << true;
        QTest::newRow("odd to even") << 1 << 4 << false;
        QTest::newRow("even to even") << 2 << 6 << true;
        QTest::newRow("even to odd") << 2 << 1 << false;
        QTest::newRow("even to column 0") << 2 << 0 << true;
        QTest::newRow("odd to column -1") << 3 << -1 << true;
    }
    void pasteRefusesWrongParity() {
        QFETCH(int, firstColumn);
        QFETCH(int, to);
        QFETCH(bool, fits);
        HexMap map = linkedMap(8, 8);
        HexSelection sel(8, 8);
        sel.addRect(QRect(firstColumn, 1, 3, 3));
        const HexBlock b = copy_block(map, sel);
        QCOMPARE(paste_fits_parity(b, {to, 2}), fits);
        const HexMap before = map;
        const std::vector<HexCoord> changed = paste_block(map, b, {to, 2});
        QCOMPARE(changed.empty(), !fits);
        if (!fits)
            QCOMPARE(map, before);
    }

    // Delete: selected hexes become blank, the links into them are cut on both sides,
    // every other byte stays, and every changed hex is reported.
    void clearCutsLinksIntoTheSelection() {
        HexMap map = linkedMap(8, 7);
        HexSelection sel(8, 7);
        sel.addRect(QRect(3, 3, 3, 2));
        sel.addRect(QRect(8, 1, 1, 1));
        hexcell blank = withoutRoads(map.at(1, 1));
        blank.road(4, 2) = true; // a blank with a stray flag must not bring it along
        const HexMap before = map;
        const std::vector<HexCoord> changed = clear_hexes(map, sel, blank);
        QVERIFY(brokenLinks(map).isEmpty());
        HexSelection reported(8, 7);
        for (const HexCoord& h : changed)
            reported.set(h, true);
        for (int c = 1; c <= 8; ++c)
            for (int r = 1; r <= 7; ++r) {
                if (sel.contains({c, r})) {
                    QCOMPARE(map.at(c, r), withoutRoads(blank));
                    continue;
                }
                hexcell expected = before.at(c, r);
                for (int s = 1; s <= kSides; ++s)
                    if (sel.contains(neighbour(c, r, s)))
                        for (int set = 1; set <= kRoadSets; ++set)
                            expected.road(set, s) = false;
                QCOMPARE(map.at(c, r), expected);
                QCOMPARE(reported.contains({c, r}), !(expected == before.at(c, r)));
            }
    }

    // Each turn done twice gives the block back, byte for byte.
    void transformTwiceIsIdentity() {
        const HexMap map = linkedMap(9, 8);
        for (const QRect& rect :
             {QRect(1, 1, 1, 1), QRect(2, 3, 3, 4), QRect(1, 2, 4, 5), QRect(3, 1, 5, 3)})
            for (BlockTransform t : kTransforms) {
                HexSelection sel(9, 8);
                sel.addRect(rect);
                sel.removeRect(QRect(rect.left(), rect.top(), 1, 1));
                sel.set(HexCoord{rect.left(), rect.top()}, rect.width() * rect.height() == 1);
                const HexBlock b = copy_block(map, sel);
                QCOMPARE(transformed(transformed(b, t), t), b);
                // Rotating is mirroring both ways.
                QCOMPARE(rotated_180(b), mirrored_top_bottom(mirrored_left_right(b)));
            }
    }

    // The parity each turn gives its block is the one that keeps neighbours: placed on
    // a column of that parity the turned hexes sit exactly where the turn moves their
    // centres, with each road pointing the turned way; placed one column off, a block
    // of two or more columns does not.
    void transformKeepsNeighbours_data() {
        QTest::addColumn<BlockTransform>("t");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("firstEven");
        const char* names[] = {"rotate", "mirror left-right", "mirror top-bottom"};
        for (int n = 0; n < 3; ++n)
            for (int columns = 1; columns <= 5; ++columns)
                for (int rows : {1, 4})
                    for (bool even : {false, true})
                        QTest::addRow("%s %dx%d %s", names[n], columns, rows, even ? "even" : "odd")
                            << kTransforms[n] << columns << rows << even;
    }
    void transformKeepsNeighbours() {
        QFETCH(BlockTransform, t);
        QFETCH(int, columns);
        QFETCH(int, rows);
        QFETCH(bool, firstEven);
        const HexBlock b = numberedBlock(columns, rows, firstEven);
        const HexBlock turned = transformed(b, t);
        const int source_col = firstEven ? 4 : 5;
        const int dest_col = turned.first_column_even ? 8 : 9;
        QVERIFY(paste_fits_parity(turned, {dest_col, 1}));
        const QString fault = rigidFault(b, source_col, turned, dest_col, t);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        if (columns >= 2) {
            QVERIFY(!paste_fits_parity(turned, {dest_col + 1, 1}));
            QVERIFY(!rigidFault(b, source_col, turned, dest_col + 1, t).isEmpty());
        }
        // In place the turn keeps neighbours when it keeps the parity.
        QCOMPARE(transform_keeps_neighbours(b, t, {source_col, 1}),
                 columns == 1 || turned.first_column_even == firstEven);
    }

    // Where a turned selection goes on a 10-column map: where it was when the turn keeps
    // its parity, else a column to the right, else to the left, else nowhere.
    void transformPlace_data() {
        QTest::addColumn<BlockTransform>("t");
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<std::optional<HexCoord>>("place");
        const auto R = BlockTransform::Rotate180, LR = BlockTransform::MirrorLeftRight,
                   TB = BlockTransform::MirrorTopBottom;
        QTest::newRow("rotate, even width stays")
            << R << QRect(3, 2, 4, 2) << std::optional<HexCoord>({3, 2});
        QTest::newRow("rotate, odd width moves right")
            << R << QRect(3, 2, 3, 2) << std::optional<HexCoord>({4, 2});
        QTest::newRow("rotate, odd width at the right edge moves left")
            << R << QRect(8, 2, 3, 2) << std::optional<HexCoord>({7, 2});
        // The right edge: moved a column right, the block must still end on the map.
        QTest::newRow("rotate, odd width ending a column before the edge moves right")
            << R << QRect(7, 2, 3, 2) << std::optional<HexCoord>({8, 2});
        QTest::newRow("rotate, 9 wide from column 1 moves right to fill the width")
            << R << QRect(1, 1, 9, 3) << std::optional<HexCoord>({2, 1});
        QTest::newRow("rotate, 9 wide from column 2 moves left to column 1")
            << R << QRect(2, 1, 9, 3) << std::optional<HexCoord>({1, 1});
        QTest::newRow("mirror left-right, even width a column before the edge moves right")
            << LR << QRect(8, 2, 2, 2) << std::optional<HexCoord>({9, 2});
        QTest::newRow("mirror left-right, even width at the right edge moves left")
            << LR << QRect(9, 2, 2, 2) << std::optional<HexCoord>({8, 2});
        QTest::newRow("mirror left-right, odd width stays")
            << LR << QRect(3, 2, 3, 2) << std::optional<HexCoord>({3, 2});
        QTest::newRow("mirror left-right, even width moves")
            << LR << QRect(3, 2, 2, 2) << std::optional<HexCoord>({4, 2});
        QTest::newRow("mirror top-bottom always moves")
            << TB << QRect(3, 2, 3, 2) << std::optional<HexCoord>({4, 2});
        QTest::newRow("mirror top-bottom of the whole width")
            << TB << QRect(1, 1, 10, 3) << std::optional<HexCoord>();
        QTest::newRow("rotate the whole width, even")
            << R << QRect(1, 1, 10, 3) << std::optional<HexCoord>({1, 1});
        QTest::newRow("one column stays")
            << TB << QRect(4, 1, 1, 3) << std::optional<HexCoord>({4, 1});
    }
    void transformPlace() {
        QFETCH(BlockTransform, t);
        QFETCH(QRect, rect);
        QFETCH(std::optional<HexCoord>, place);
        const HexMap map = linkedMap(10, 6);
        HexSelection sel(10, 6);
        sel.addRect(rect);
        const HexBlock b = copy_block(map, sel);
        QCOMPARE(transform_place(10, b, t, HexCoord{rect.left(), rect.top()}), place);
        QCOMPARE(can_transform(map, sel, t), place.has_value());
    }

    // A river bend turned in place still joins: no link is one-sided, every river link
    // inside the selection survives, and the selection moves with the hexes.
    void transformInPlaceKeepsTheRiver() {
        for (BlockTransform t : kTransforms) {
            MapDocument doc;
            open(doc, linkedMap(10, 9), makeEditTileset(2, 2, 3, 2));
            HexSelection sel(10, 9);
            sel.addRect(QRect(1, 2, 5, 5));
            const HexBlock b = copy_block(doc.map(), sel);
            HexMap inside(5, 5);
            for (int i = 0; i < 5; ++i)
                for (int j = 0; j < 5; ++j)
                    inside.at(i + 1, j + 1) = b.at(i, j);
            const int river = countFlags(inside, 3);
            QVERIFY(river > 0);

            auto command = transform_command(doc, sel, t);
            QVERIFY(command);
            const QStringList broken = brokenLinks(doc.map());
            QVERIFY2(broken.isEmpty(), qPrintable(broken.join(u'\n')));
            const HexBlock after = copy_block(doc.map(), sel);
            QCOMPARE(sel.count(), 25);
            QCOMPARE(after, transformed(b, t));
        }
    }

    // Paste, Delete, Cut and the turns are one step each: undo brings back the exact
    // bytes of the whole map, redo the changed ones, and both redraw what they wrote.
    void blockEditsUndoExactly_data() {
        QTest::addColumn<QString>("op");
        for (const char* op :
             {"paste", "delete", "cut", "rotate", "mirror left-right", "mirror top-bottom"})
            QTest::newRow(op) << QString::fromLatin1(op);
    }
    void blockEditsUndoExactly() {
        QFETCH(QString, op);
        MapDocument doc;
        open(doc, linkedMap(10, 9), makeEditTileset(2, 2, 3, 3));
        HexSelection sel(10, 9);
        sel.addRect(QRect(3, 2, 3, 4));
        std::vector<std::vector<HexCoord>> drawn;
        QObject::connect(&doc, &MapDocument::hexesChanged,
                         [&](const std::vector<HexCoord>& hexes) { drawn.push_back(hexes); });
        const HexMap before = doc.map();

        std::unique_ptr<HexEditCommand> command;
        if (op == u"paste")
            command = paste_command(doc, copy_block(doc.map(), sel), {7, 5});
        else if (op == u"delete" || op == u"cut")
            command =
                clear_command(doc, sel, QString::fromLatin1(op == u"cut" ? kCutStep : kDeleteStep));
        else
            command =
                transform_command(doc, sel,
                                  op == u"rotate"              ? BlockTransform::Rotate180
                                  : op == u"mirror left-right" ? BlockTransform::MirrorLeftRight
                                                               : BlockTransform::MirrorTopBottom);
        QVERIFY(command);
        QVERIFY(doc.map() != before);
        QVERIFY(brokenLinks(doc.map()).isEmpty());
        QVERIFY(drawn.empty()); // made, not yet drawn
        const HexMap after = doc.map();
        const std::vector<HexCoord> changed = command->changedHexes();
        QVERIFY(push_edit(doc, std::move(command)));
        QCOMPARE(doc.map(), after); // pushing does not run the change again
        // Pushing draws the changed hexes once.
        QCOMPARE(drawn.size(), std::size_t(1));
        QCOMPARE(drawn[0], changed);
        QCOMPARE(doc.undoStack().count(), 1);
        doc.undo();
        QCOMPARE(doc.map(), before);
        QCOMPARE(drawn.size(), std::size_t(2));
        QCOMPARE(drawn[1].size(), changed.size());
        doc.redo();
        QCOMPARE(doc.map(), after);
        doc.undo();
        QCOMPARE(doc.map(), before);
    }

    // An edit that changes nothing is no step: deleting blank hexes, pasting a block
    // onto its own place when it has no links out.
    void editsThatChangeNothingMakeNoStep() {
        const Tileset tiles = makeEditTileset(2, 2, 3, 3);
        MapDocument doc;
        open(doc, HexMap(6, 6, blank_hex(tiles)), tiles);
        HexSelection sel(6, 6);
        sel.addRect(QRect(2, 2, 2, 2));
        QVERIFY(!clear_command(doc, sel));
        doc.mutableMap().at(2, 2).level = 120;
        QVERIFY(!paste_command(doc, copy_block(doc.map(), sel), {2, 2}));
        QVERIFY(!paste_command(doc, copy_block(doc.map(), sel), {3, 2})); // wrong parity
        QCOMPARE(doc.map().at(2, 2).level, std::uint8_t(120));
    }
};

QTEST_GUILESS_MAIN(TestHexBlock)
#include "test_hexblock.moc"
