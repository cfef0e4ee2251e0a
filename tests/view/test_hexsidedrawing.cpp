// SPDX-License-Identifier: MIT
// Hexsides as every picture draws them, against a reference built here from the rule
// alone: each hex draws, after its other layers, its own half of every edge around it
// that holds a loaded set, the variant chosen by its own neighbouring sides, the lower
// hex of an edge between levels its lower-side piece, an edge under water on all its
// hexes hidden. The tiny tileset paints each piece as a solid patch in a colour of its
// own set, side and variant (the lower-side pieces smaller), so a piece drawn in the
// wrong hex, on the wrong side, in the wrong variant or order shows as wrong pixels.
#include "model/hexgeometry.h"
#include "support/renderfixture.h"
#include "support/tilesetfixture.h"
#include "tileset/loadgraphics.h"
#include "view/mapcompose.h"

#include <QTemporaryDir>
#include <QTest>

#include <map>
#include <tuple>

using namespace qor;
using namespace qor::test;

namespace {

constexpr int kWidth = 5;
constexpr int kHeight = 4;
constexpr int kLevel0 = 100; // the file value of level 0
constexpr QRgb kWhite = 0xffffffffu;

/// One edge of a case, as one of its hexes sees it.
struct Edge {
    int col;
    int row;
    int side;
    int set;
};

/// A level other than 0 for one hex.
struct Level {
    int col;
    int row;
    int level; ///< relative to 0
};

struct DrawCase {
    const char* name;
    std::vector<Edge> edges;
    std::vector<Level> levels = {};
    int water_level = 0;
    bool underwater_roads = false;
};

// Hexes named below: (2,2) is an even column, (3,2) the odd one across its north-east
// side. The three edges round the vertex at the top-right corner of (2,2) are (2,2)
// side 1 and side 2, and (2,1) side 3.
const DrawCase kCases[] = {
    {"one shared edge: both halves, ends free", {{2, 2, 2, 0}}},
    {"the same edge named from the other hex", {{3, 2, 5, 0}}},
    {"three edges at one vertex", {{2, 2, 1, 0}, {2, 2, 2, 0}, {2, 1, 3, 0}}},
    {"a chain round a hex: both ends joined in the middle",
     {{3, 2, 1, 1}, {3, 2, 2, 1}, {3, 2, 3, 1}}},
    {"a ring: every piece joined at both ends",
     {{2, 3, 1, 0}, {2, 3, 2, 0}, {2, 3, 3, 0}, {2, 3, 4, 0}, {2, 3, 5, 0}, {2, 3, 6, 0}}},
    {"two sets meet at a corner: no join", {{4, 2, 1, 0}, {4, 2, 2, 1}}},
    {"border edges: only the hex on the map draws",
     {{1, 1, 1, 0}, {1, 1, 6, 0}, {1, 1, 5, 1}, {5, 4, 3, 0}, {5, 4, 4, 0}, {4, 1, 1, 1}}},
    {"a corner on the border", {{5, 1, 1, 0}, {5, 1, 2, 0}, {4, 1, 2, 0}}},
    {"sets the tileset lacks draw nothing and join nothing",
     {{2, 2, 1, 7}, {2, 2, 2, 0}, {2, 2, 3, 7}, {4, 3, 4, 254}}},
    {"lower-side pieces in the lower hex, the higher one's ordinary",
     {{2, 2, 2, 1}, {2, 2, 3, 1}, {2, 2, 4, 0}},
     {{2, 2, 2}}},
    {"no lower-side pieces between equal levels", {{2, 2, 2, 1}}, {{2, 2, 3}, {3, 2, 3}}},
    {"a border hex below level 0 is the lower one",
     {{1, 2, 5, 1}, {1, 2, 6, 1}},
     {{1, 2, -1}},
     -10},
    {"under water: wet on one side shows both halves, wet on both hides the edge",
     {{2, 2, 2, 0}, {2, 2, 3, 0}, {2, 2, 4, 1}, {1, 1, 1, 0}, {4, 4, 4, 0}},
     {{2, 2, -1}, {3, 2, -1}, {1, 1, -1}, {4, 4, -1}},
     0},
    {"under water with Underwater Roads: every edge shows",
     {{2, 2, 2, 0}, {2, 2, 3, 0}, {1, 1, 1, 0}, {4, 4, 4, 1}},
     {{2, 2, -1}, {3, 2, -1}, {1, 1, -1}, {4, 4, -1}},
     0,
     true},
};

/// Where the map puts the picture of a hex: columns 44 pixels apart, even columns 26
/// pixels lower, an 8 pixel margin.
QPoint placeOf(int col, int row) {
    return {(col - 1) * 44 + 8, (row - 1) * 51 + 8 + (col % 2 == 0 ? 26 : 0)};
}

/// The hex across side s, from the pictures' layout: odd columns sit higher.
std::pair<int, int> across(int col, int row, int side) {
    const bool odd = col % 2 == 1;
    switch (side) {
    case 1:
        return {col, row - 1};
    case 2:
        return {col + 1, odd ? row - 1 : row};
    case 3:
        return {col + 1, odd ? row : row + 1};
    case 4:
        return {col, row + 1};
    case 5:
        return {col - 1, odd ? row : row + 1};
    default:
        return {col - 1, odd ? row - 1 : row};
    }
}

bool onMap(std::pair<int, int> hex) {
    return hex.first >= 1 && hex.first <= kWidth && hex.second >= 1 && hex.second <= kHeight;
}

/// The reference picture: white, then for every hex in map order its ground through the
/// ground mask and the patches of its halves of the edges, side by side.
class Reference {
public:
    explicit Reference(const DrawCase& c) : case_(c) {
        for (const Edge& e : c.edges) {
            sets_[{e.col, e.row, e.side}] = e.set;
            const auto other = across(e.col, e.row, e.side);
            if (onMap(other))
                sets_[{other.first, other.second, e.side <= 3 ? e.side + 3 : e.side - 3}] = e.set;
        }
        for (const Level& l : c.levels)
            levels_[{l.col, l.row}] = l.level;
    }

    int level(std::pair<int, int> hex) const {
        const auto found = levels_.find(hex);
        return found == levels_.end() ? 0 : found->second;
    }
    bool wet(std::pair<int, int> hex) const { return level(hex) < case_.water_level; }
    int setOn(int col, int row, int side) const {
        side = (side + 5) % 6 + 1;
        const auto found = sets_.find({col, row, side});
        return found == sets_.end() ? -1 : found->second;
    }

    QImage picture(QSize size) const {
        QImage image(size, QImage::Format_RGB32);
        image.fill(kWhite);
        const QImage mask = groundMaskImage();
        for (int col = 1; col <= kWidth; ++col)
            for (int row = 1; row <= kHeight; ++row) {
                const QPoint at = placeOf(col, row);
                const QImage ground = groundSprite(wet({col, row}) ? 2 : 0);
                for (int y = 0; y < 51; ++y)
                    for (int x = 0; x < 59; ++x) {
                        QRgb& d = reinterpret_cast<QRgb*>(image.scanLine(at.y() + y))[at.x() + x];
                        d = (d & mask.pixel(x, y)) | ground.pixel(x, y);
                    }
                for (int side = 1; side <= 6; ++side)
                    drawHalf(image, col, row, side);
            }
        return image;
    }

private:
    void drawHalf(QImage& image, int col, int row, int side) const {
        const int set = setOn(col, row, side);
        if (set < 0 || set > 1) // the tileset has sets 0 and 1
            return;
        const auto other = across(col, row, side);
        const bool otherWet = !onMap(other) || wet(other);
        if (wet({col, row}) && otherWet && !case_.underwater_roads)
            return;
        const bool before = setOn(col, row, side - 1) == set;
        const bool after = setOn(col, row, side + 1) == set;
        const int variant = before ? (after ? 1 : 3) : (after ? 2 : 4);
        const bool low = set == 1 && level({col, row}) < level(other);
        const QRect patch =
            (low ? lowSidePatch(side) : sidePatch(side)).translated(placeOf(col, row));
        const QRgb colour = low ? hexsideLowPieceColour(set, side, variant)
                                : hexsidePieceColour(set, side, variant);
        for (int y = patch.top(); y <= patch.bottom(); ++y)
            for (int x = patch.left(); x <= patch.right(); ++x)
                image.setPixel(x, y, colour);
    }

    const DrawCase& case_;
    std::map<std::tuple<int, int, int>, int> sets_;
    std::map<std::pair<int, int>, int> levels_;
};

/// The case's map: ground 0 everywhere, its levels and its edges.
HexMap caseMap(const DrawCase& c) {
    HexMap map = plainMap(kWidth, kHeight);
    for (const Level& l : c.levels)
        map.at(l.col, l.row).level = std::uint8_t(kLevel0 + l.level);
    for (const Edge& e : c.edges)
        map.hexsides().set({e.col, e.row}, e.side, std::uint8_t(e.set));
    return map;
}

} // namespace

class TestHexsideDrawing : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    Tileset tiles_;

    MapScene sceneOf(const HexMap& map, const DrawCase& c) const {
        MapScene s{map, tiles_, MapLook{}};
        s.look.water_level = c.water_level;
        s.look.underwater_roads = c.underwater_roads;
        return s;
    }
    QRect wholeMap() const { return QRect(QPoint(0, 0), export_size(kWidth, kHeight)); }

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        TinyTilesetOptions o;
        o.hills = 0; // levels draw no hill edges here: only water and lower sides differ
        o.hexsides = 2;
        o.low_hexsides = {1};
        QCOMPARE(writeTinyTileset(dir_.path(), o), QString());
        // Plain four-times pictures: at scale 2 the map is the scale 1 picture in blocks.
        QCOMPARE(writePlainHires(dir_.path()), QString());
        const auto error = Loadgraphics(dir_.path() + u'/', tiles_);
        QVERIFY2(!error, qPrintable(error.value_or(QString())));
        QVERIFY(tiles_.hexsidesets.at(1).has_low());
    }

    void drawsAsTheReference_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("scale");
        for (int i = 0; i < int(std::size(kCases)); ++i)
            for (const int scale : {1, 2})
                QTest::newRow(qPrintable(QStringLiteral("%1, scale %2")
                                             .arg(QString::fromLatin1(kCases[i].name))
                                             .arg(scale)))
                    << i << scale;
    }
    void drawsAsTheReference() {
        QFETCH(int, index);
        QFETCH(int, scale);
        const DrawCase& c = kCases[index];
        const HexMap map = caseMap(c);
        QImage got;
        compose_map(got, sceneOf(map, c), wholeMap(), ComposeScale::times(scale));
        QImage expected = Reference(c).picture(wholeMap().size());
        if (scale > 1)
            expected = blockEnlarged(expected, scale);
        QCOMPARE(got.size(), expected.size());
        QCOMPARE(differingPixels(got, expected), 0);
    }

    // The reference tells the faults apart: without the edges, or with the two halves
    // of an edge drawn in the same variant, it differs from the picture.
    void referenceSeesTheHalvesAndVariants() {
        const DrawCase& corner = kCases[2];
        const QSize size = wholeMap().size();
        const QImage right = Reference(corner).picture(size);
        DrawCase none = corner;
        none.edges.clear();
        QVERIFY(differingPixels(right, Reference(none).picture(size)) >= 5 * 64);
        DrawCase apart = corner;
        apart.edges = {{2, 2, 1, 0}};
        DrawCase single = corner;
        single.edges = {{2, 2, 1, 0}, {2, 2, 2, 0}};
        QVERIFY(differingPixels(Reference(apart).picture(size), Reference(single).picture(size)) >
                64);
    }

    // A map whose edges are all empty composes as before there were hexsides: the same
    // pixels as the map composed without a hexside map at all, at every scale.
    void emptyHexsidesDrawNothing() {
        SceneFixture s;
        s.tiles = renderTileset();
        s.hexmap = busyMap(7, 6, s.tiles, 3);
        HexMap cleared = s.hexmap;
        cleared.hexsides().set({3, 3}, 2, 0);
        cleared.hexsides().set({3, 3}, 2, kNoHexside);
        QVERIFY(cleared.hexsides().empty());
        HexMap noEdges = s.hexmap;
        noEdges.hexsides() = HexsideMap();
        for (const int scale : {1, 3}) {
            const QRect area(QPoint(0, 0), export_size(7, 6));
            QImage before, after;
            compose_map(before, MapScene{noEdges, s.tiles, s.look}, area,
                        ComposeScale::times(scale));
            compose_map(after, MapScene{cleared, s.tiles, s.look}, area,
                        ComposeScale::times(scale));
            QCOMPARE(differingPixels(before, after), 0);
        }
    }
};

QTEST_MAIN(TestHexsideDrawing)
#include "test_hexsidedrawing.moc"
