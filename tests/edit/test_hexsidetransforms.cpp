// SPDX-License-Identifier: MIT
// Hexsides through every map operation, checked in the picture: random maps of odd and
// even sizes with random hexsides on shared and border edges are copied, turned, pasted,
// resized and cropped, and each hexside must come out on the edge whose middle lies
// where the same geometric transform of the picture takes the middle of its edge, with
// nothing lost or doubled. The middles are worked out here from the hex rectangles and
// the corner table alone.
#include "edit/blockedits.h"
#include "edit/hexblock.h"
#include "edit/hexclipboard.h"
#include "edit/mapdocument.h"
#include "edit/mapresize.h"
#include "model/hexgeometry.h"
#include "model/hexshape.h"
#include "model/newmap.h"
#include "support/edittileset.h"

#include <QHash>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <random>
#include <vector>

using namespace qor;
using namespace qor::test;

namespace {

/// Sets drawn at random: six the tileset has and one it lacks, which must move too.
const std::uint8_t kSets[] = {0, 1, 2, 3, 4, 5, 200};
constexpr int kCases = 300;

QPointF centreOf(HexCoord h) {
    return QRectF(hex_picture_rect(h.col, h.row)).center();
}

/// The middle of side s of hex h in map pixels: halfway between the corners the side
/// runs between, in the hex's picture.
QPointF middleOf(HexCoord h, int side) {
    const QPointF at = hex_picture_rect(h.col, h.row).topLeft();
    return at + (kHexCorners[std::size_t(side - 1)] + kHexCorners[std::size_t(side % 6)]) / 2;
}

/// Every edge of a map, numbered, found by where its middle lies. The two hexes of an
/// edge place its middle up to a pixel apart (their pictures overlap by half a pixel);
/// edges lie more than 20 pixels apart.
class EdgeIndex {
public:
    EdgeIndex(int width, int height) : width_(width), height_(height) {
        for (int c = 1; c <= width; ++c)
            for (int r = 1; r <= height; ++r)
                for (int s = 1; s <= 6; ++s) {
                    const QPointF m = middleOf({c, r}, s);
                    if (!find(m))
                        add(m, int(middles_.size()));
                }
    }

    /// The number of the edge whose middle is at `p`, or -1.
    int at(QPointF p) const {
        const std::optional<int> id = find(p);
        return id ? *id : -1;
    }
    int edges() const { return int(middles_.size()); }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    static qint64 cell(int x, int y) { return (qint64(x) << 32) ^ qint64(quint32(y)); }
    std::optional<int> find(QPointF p) const {
        const int x = int(std::floor(p.x() / 8)), y = int(std::floor(p.y() / 8));
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                for (int id : cells_.value(cell(x + dx, y + dy))) {
                    const QPointF d = middles_[std::size_t(id)] - p;
                    if (std::hypot(d.x(), d.y()) <= 1.01)
                        return id;
                }
        return std::nullopt;
    }
    void add(QPointF m, int id) {
        middles_.push_back(m);
        cells_[cell(int(std::floor(m.x() / 8)), int(std::floor(m.y() / 8)))].push_back(id);
    }

    int width_, height_;
    std::vector<QPointF> middles_;
    QHash<qint64, std::vector<int>> cells_;
};

/// Hexsides by edge number.
using Placed = std::map<int, int>;

/// The map's hexsides by edge number.
Placed placed(const EdgeIndex& index, const HexMap& map) {
    Placed out;
    for (const HexsideEntry& e : map.hexsides().entries())
        out[index.at(middleOf(e.edge.hex, e.edge.side))] = e.set;
    return out;
}

/// A transform of the picture: x and y scaled by +1 or -1, then moved.
struct PictureMove {
    int sx = 1, sy = 1;
    QPointF offset;
    QPointF apply(QPointF p) const { return {sx * p.x() + offset.x(), sy * p.y() + offset.y()}; }
};

/// The move with these signs that takes the centre of `from` to the centre of `to`.
PictureMove moveTaking(HexCoord from, HexCoord to, int sx, int sy) {
    PictureMove m{sx, sy, {}};
    m.offset = centreOf(to) - m.apply(centreOf(from));
    return m;
}

/// The block's hexsides as they lie with its cell 0, 0 on hex `at`: (middle, set) for
/// each edge once.
std::vector<std::pair<QPointF, int>> blockSides(const HexBlock& block, HexCoord at) {
    std::vector<std::pair<QPointF, int>> out;
    for (const HexsideEntry& e : block.hexsides.entries()) {
        // Grid hex (c, r) of the block's hexsides is cell c - 1 - shift, r - 1.
        const HexCoord h{at.col + e.edge.hex.col - 1 - block.frame_shift(),
                         at.row + e.edge.hex.row - 1};
        out.push_back({middleOf(h, e.edge.side), e.set});
    }
    return out;
}

/// Where `sides` lie on a map after `move`: a fault when one lands on no edge of it or
/// two on one edge.
QString moveSides(const std::vector<std::pair<QPointF, int>>& sides, const PictureMove& move,
                  const EdgeIndex& index, Placed& out) {
    for (const auto& [middle, set] : sides) {
        const int id = index.at(move.apply(middle));
        if (id < 0)
            return QStringLiteral("a hexside at %1,%2 lands on no edge")
                .arg(middle.x())
                .arg(middle.y());
        if (out.count(id))
            return QStringLiteral("two hexsides land on edge %1").arg(id);
        out[id] = set;
    }
    return {};
}

QString describe(const Placed& p) {
    QStringList parts;
    for (const auto& [id, set] : p)
        parts << QStringLiteral("%1:%2").arg(id).arg(set);
    return parts.join(u' ');
}

/// Empty when `got` is `want`, else both.
QString compare(const Placed& got, const Placed& want) {
    if (got == want)
        return {};
    return QStringLiteral("got %1 (%2 hexsides), want %3 (%4 hexsides)")
        .arg(describe(got))
        .arg(got.size())
        .arg(describe(want))
        .arg(want.size());
}

/// The edge numbers of the sides of `hexes`, each with how many of `hexes` it is a side
/// of (2: between two of them, 1: on their outline).
std::map<int, int> sidesOf(const EdgeIndex& index, const std::vector<HexCoord>& hexes) {
    std::map<int, int> out;
    for (const HexCoord& h : hexes)
        for (int s = 1; s <= 6; ++s)
            ++out[index.at(middleOf(h, s))];
    return out;
}

/// What a map holding `before` holds once a block whose hexes lie on `hexes` (on the map
/// or not) landed with its hexsides at `block` (by edge): the block's set on every edge
/// it has one on; none on the other edges of the map between two of the block's hexes;
/// the map's own elsewhere.
Placed landed(const Placed& before, const EdgeIndex& index, const std::vector<HexCoord>& hexes,
              const Placed& block) {
    Placed out = before;
    for (const auto& [id, count] : sidesOf(index, hexes))
        if (count == 2 && id >= 0)
            out.erase(id);
    for (const auto& [id, set] : block)
        out[id] = set;
    return out;
}

class Random {
public:
    explicit Random(unsigned seed) : rng_(seed) {}
    int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    bool chance(double p) { return std::bernoulli_distribution(p)(rng_); }

    /// A numbered map of 1 to 8 hexes each way (ground = column, feature = row), with
    /// hexsides on about a third of its edges, border edges included.
    HexMap map() {
        HexMap m = numberedMap(between(1, 8), between(1, 8));
        for (int c = 1; c <= m.map_width(); ++c)
            for (int r = 1; r <= m.map_height(); ++r)
                for (int s = 1; s <= 6; ++s)
                    if (chance(0.17))
                        m.hexsides().set({c, r}, s, kSets[between(0, 6)]);
        return m;
    }
    /// A rectangle of the map with a few holes (never all of it missing).
    HexSelection selection(const HexMap& m) {
        HexSelection sel(m.map_width(), m.map_height());
        const int c0 = between(1, m.map_width()), c1 = between(c0, m.map_width());
        const int r0 = between(1, m.map_height()), r1 = between(r0, m.map_height());
        sel.addRect(QRect(c0, r0, c1 - c0 + 1, r1 - r0 + 1));
        for (int c = c0; c <= c1; ++c)
            for (int r = r0; r <= r1; ++r)
                if (chance(0.15) && sel.count() > 1)
                    sel.set({c, r}, false);
        return sel;
    }

private:
    std::mt19937 rng_;
};

/// The cell the turn t takes cell 0, 0 of a columns by rows block to.
HexCoord turnedCorner(BlockTransform t, int columns, int rows) {
    switch (t) {
    case BlockTransform::Rotate180:
        return {columns - 1, rows - 1};
    case BlockTransform::MirrorLeftRight:
        return {columns - 1, 0};
    case BlockTransform::MirrorTopBottom:
        return {0, rows - 1};
    }
    return {};
}

std::pair<int, int> signsOf(BlockTransform t) {
    switch (t) {
    case BlockTransform::Rotate180:
        return {-1, -1};
    case BlockTransform::MirrorLeftRight:
        return {-1, 1};
    case BlockTransform::MirrorTopBottom:
        return {1, -1};
    }
    return {1, 1};
}

/// Where the hexes of the block lie with its cell 0, 0 on `at`: all of them, or only
/// those on a map of w by h.
std::vector<HexCoord> landing(const HexBlock& b, HexCoord at, int w = -1, int h = -1) {
    std::vector<HexCoord> out;
    for (int i = 0; i < b.columns; ++i)
        for (int j = 0; j < b.rows; ++j) {
            const HexCoord c{at.col + i, at.row + j};
            if (b.has(i, j) && (w < 0 || (c.col >= 1 && c.col <= w && c.row >= 1 && c.row <= h)))
                out.push_back(c);
        }
    return out;
}

const BlockTransform kTransforms[] = {BlockTransform::Rotate180, BlockTransform::MirrorLeftRight,
                                      BlockTransform::MirrorTopBottom};

} // namespace

class TestHexsideTransforms : public QObject {
    Q_OBJECT

private slots:
    // A copy holds the hexsides of every edge of the selected hexes, outline and map
    // border included, on the same edges; the clipboard text carries them unchanged.
    void copyTakesEveryEdgeOfTheSelection() {
        for (unsigned seed = 1; seed <= kCases; ++seed) {
            Random random(seed);
            const HexMap map = random.map();
            const HexSelection sel = random.selection(map);
            const HexBlock block = copy_block(map, sel);
            const EdgeIndex index(map.map_width(), map.map_height());
            const QRect b = sel.bounds();
            Placed got;
            const QString fault = moveSides(blockSides(block, {b.left(), b.top()}), {}, index, got);
            QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("seed %1: ").arg(seed) + fault));
            Placed want;
            const Placed all = placed(index, map);
            for (const auto& [id, count] : sidesOf(index, sel.hexes()))
                if (all.count(id))
                    want[id] = all.at(id);
            QVERIFY2(compare(got, want).isEmpty(),
                     qPrintable(QStringLiteral("seed %1: ").arg(seed) + compare(got, want)));

            const Tileset tiles = makeEditTileset(20, 20, 2, 2, 6);
            const std::optional<HexBlock> back = block_from_text(block_to_text(block), tiles);
            QVERIFY2(back && *back == block, qPrintable(QStringLiteral("seed %1").arg(seed)));
        }
    }

    // Each turn of a block, pasted on an empty map, shows every hexside on the edge where
    // the turn of the picture (a half turn about a point, or a mirror about an upright
    // or a level line) takes it; the hexes move with it.
    void turnsKeepHexsidesOnTheirEdges() {
        for (unsigned seed = 1; seed <= kCases; ++seed) {
            Random random(seed);
            const HexMap map = random.map();
            const HexBlock block = copy_block(map, random.selection(map));
            for (const BlockTransform t : kTransforms) {
                const HexBlock turned = transformed(block, t);
                const int w = block.columns + 4, h = block.rows + 2;
                // Each lies on a column of its own parity: 2 is even, 3 odd.
                const HexCoord from{block.first_column_even ? 2 : 3, 2};
                const HexCoord to{turned.first_column_even ? 2 : 3, 2};
                HexMap before = blankMap(w, h), after = blankMap(w, h);
                paste_block(before, block, from);
                paste_block(after, turned, to);
                const HexCoord corner = turnedCorner(t, block.columns, block.rows);
                const auto [sx, sy] = signsOf(t);
                const PictureMove move =
                    moveTaking(from, {to.col + corner.col, to.row + corner.row}, sx, sy);
                const QString where = QStringLiteral("seed %1, turn %2: ").arg(seed).arg(int(t));
                // The hexes follow the same move: the hex under each moved centre came
                // from there.
                for (int i = 0; i < block.columns; ++i)
                    for (int j = 0; j < block.rows; ++j) {
                        if (!block.has(i, j))
                            continue;
                        const QPointF c = move.apply(centreOf({from.col + i, from.row + j}));
                        const std::optional<HexCoord> hex = hex_at(
                            QPoint(int(std::floor(c.x())), int(std::floor(c.y()))), w, h, {});
                        QVERIFY2(hex && after.at(*hex).ground == block.at(i, j).ground &&
                                     after.at(*hex).feature == block.at(i, j).feature,
                                 qPrintable(where +
                                            QStringLiteral("hex %1,%2 moved wrong").arg(i).arg(j)));
                    }
                const EdgeIndex index(w, h);
                Placed want;
                const QString fault = moveSides(blockSides(block, from), move, index, want);
                QVERIFY2(fault.isEmpty(), qPrintable(where + fault));
                QCOMPARE(int(placed(index, before).size()), block.hexsides.count());
                const QString diff = compare(placed(index, after), want);
                QVERIFY2(diff.isEmpty(), qPrintable(where + diff));
            }
        }
    }

    // A turn in place (Edit > Rotate, the mirrors) moves the selected hexes' hexsides
    // with them, clears those of the edges it leaves, leaves the rest of the map alone,
    // and undoes and redoes exactly.
    void turnsInPlaceMoveTheHexsides() {
        const auto tiles = std::make_shared<const Tileset>(makeEditTileset(20, 20, 2, 2, 6));
        int turned_cases = 0;
        for (unsigned seed = 1; seed <= kCases; ++seed) {
            Random random(seed);
            const HexMap map = random.map();
            HexSelection sel = random.selection(map);
            const BlockTransform t = kTransforms[seed % 3];
            if (!can_transform(map, sel, t))
                continue;
            ++turned_cases;
            MapDocument doc;
            doc.setTiles(tiles);
            doc.openMap(map, QString(), QString());
            const HexBlock block = copy_block(map, sel);
            const QRect b = sel.bounds();
            const HexCoord from{b.left(), b.top()};
            const HexCoord to = *transform_place(map.map_width(), block, t, from);
            const HexSelection old_sel = sel;
            push_edit(doc, transform_command(doc, sel, t));

            const EdgeIndex index(map.map_width(), map.map_height());
            const HexCoord corner = turnedCorner(t, block.columns, block.rows);
            const auto [sx, sy] = signsOf(t);
            const PictureMove move =
                moveTaking(from, {to.col + corner.col, to.row + corner.row}, sx, sy);
            const QString where = QStringLiteral("seed %1, turn %2: ").arg(seed).arg(int(t));
            Placed moved;
            const QString fault = moveSides(blockSides(block, from), move, index, moved);
            QVERIFY2(fault.isEmpty(), qPrintable(where + fault));
            // The hexes left behind lose every edge's hexside, then the turned block
            // lands where the map holds what remains.
            Placed cleared = placed(index, map);
            for (const auto& [id, count] : sidesOf(index, old_sel.hexes()))
                cleared.erase(id);
            const Placed want = landed(cleared, index, sel.hexes(), moved);
            const QString diff = compare(placed(index, doc.map()), want);
            QVERIFY2(diff.isEmpty(), qPrintable(where + diff));

            const HexMap after = doc.map();
            doc.undo();
            QVERIFY2(doc.map() == map, qPrintable(where + QStringLiteral("undo")));
            doc.redo();
            QVERIFY2(doc.map() == after, qPrintable(where + QStringLiteral("redo")));
        }
        QVERIFY(turned_cases > kCases / 2);
    }

    // A paste on a map already holding hexsides, at every place whose column parity fits:
    // the block's hexsides move by the same shift as its hexes; inside the pasted area
    // the block's edges replace the map's, on its outline the block's sets replace the
    // map's where it has one and the map keeps its own where it has none.
    void pastesShiftHexsidesAtEveryParity() {
        int pastes = 0;
        for (unsigned seed = 1; seed <= kCases; ++seed) {
            Random random(seed);
            const HexMap source = random.map();
            const HexSelection sel = random.selection(source);
            const HexBlock block = copy_block(source, sel);
            const QRect b = sel.bounds();
            const HexMap target = random.map();
            const EdgeIndex index(target.map_width(), target.map_height());
            for (int col = 2 - block.columns; col <= target.map_width(); ++col)
                for (int row = 2 - block.rows; row <= target.map_height(); row += 2) {
                    if (!paste_fits_parity(block, {col, row}))
                        continue;
                    ++pastes;
                    HexMap map = target;
                    paste_block(map, block, {col, row});
                    const QString where =
                        QStringLiteral("seed %1, at %2,%3: ").arg(seed).arg(col).arg(row);
                    // Only the block's edges that land on the map count: those of its
                    // hexes that land.
                    const std::vector<HexCoord> hexes =
                        landing(block, {col, row}, map.map_width(), map.map_height());
                    const std::map<int, int> landing_edges = sidesOf(index, hexes);
                    const PictureMove move = moveTaking({b.left(), b.top()}, {col, row}, 1, 1);
                    Placed moved;
                    for (const auto& [middle, set] : blockSides(block, {b.left(), b.top()})) {
                        const int id = index.at(move.apply(middle));
                        if (id >= 0 && landing_edges.count(id))
                            moved[id] = set;
                    }
                    const QString diff =
                        compare(placed(index, map), landed(placed(index, target), index,
                                                           landing(block, {col, row}), moved));
                    QVERIFY2(diff.isEmpty(), qPrintable(where + diff));
                }
        }
        QVERIFY(pastes > kCases);
    }

    // Resize and crop: every hexside with a hex of its edge still on the map stays on
    // the same edge of the picture, moved as the hexes are (the left side by pairs of
    // columns); those of edges whose hexes both went are gone.
    void resizeAndCropKeepHexsidesOnTheirEdges() {
        for (unsigned seed = 1; seed <= kCases; ++seed) {
            Random random(seed);
            const HexMap map = random.map();
            const int w = map.map_width(), h = map.map_height();
            MapMargins m;
            if (seed % 2 == 0) {
                m.left = 2 * random.between(-(w - 1) / 2, 1);
                m.right = random.between(-(w + m.left - 1), 3);
                m.top = random.between(-(h - 1), 3);
                m.bottom = random.between(-(h + m.top - 1), 3);
            } else {
                const HexSelection sel = random.selection(map);
                m = crop_margins(map, sel.bounds());
            }
            const QString where = QStringLiteral("seed %1, margins %2 %3 %4 %5: ")
                                      .arg(seed)
                                      .arg(m.left)
                                      .arg(m.right)
                                      .arg(m.top)
                                      .arg(m.bottom);
            QVERIFY2(!margins_error(map, m), qPrintable(where));
            const HexMap out = resized_map(map, m, blank_hex(Tileset{}));
            const EdgeIndex before(w, h), after(out.map_width(), out.map_height());
            const auto stays = [&](HexCoord c) {
                return c.col >= 1 && c.col <= w && c.row >= 1 && c.row <= h &&
                       c.col + m.left >= 1 && c.col + m.left <= out.map_width() &&
                       c.row + m.top >= 1 && c.row + m.top <= out.map_height();
            };
            const PictureMove move = moveTaking({1, 1}, {1 + m.left, 1 + m.top}, 1, 1);
            Placed want;
            for (const HexsideEntry& e : map.hexsides().entries()) {
                const HexCoord across = neighbour(e.edge.hex.col, e.edge.hex.row, e.edge.side);
                if (!stays(e.edge.hex) && !stays(across))
                    continue;
                const int id = after.at(move.apply(middleOf(e.edge.hex, e.edge.side)));
                QVERIFY2(id >= 0 && !want.count(id), qPrintable(where));
                want[id] = e.set;
            }
            const QString diff = compare(placed(after, out), want);
            QVERIFY2(diff.isEmpty(), qPrintable(where + diff));
        }
    }
};

QTEST_GUILESS_MAIN(TestHexsideTransforms)
#include "test_hexsidetransforms.moc"
