// SPDX-License-Identifier: MIT
// The default tileset as the generator writes it into the build: the fixed positions
// the editor relies on, the mask rule for every picture, the ground mask's interlock,
// road pieces that join across hex sides and edge pieces that join at the corners; the
// same bytes as the committed digests, on any machine; the four-times pictures in hires/
// with their own detail; and the art's look where it was found wanting: no uneven hex
// outlines, mines hard against the minefield's edge, setup area marks that hug the area's
// edge.
#include "model/hexsides.h"
#include "support/picturediff.h"
#include "tileset/bitmapfile.h"
#include "tileset/loadgraphics.h"
#include "view/mapcompose.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <functional>
#include <queue>
#include <vector>

using namespace qor;
using namespace Qt::StringLiterals;

namespace {

constexpr QRgb kBlack = 0xff000000u;
constexpr QRgb kWhite = 0xffffffffu;

const QString kFolder = QStringLiteral(QOR_DEFAULT_TILESET_DIR);

// Picture rectangle of a hex, as the map places it.
QPoint place(int col, int row) {
    return {(col - 1) * 44 + 8, (row - 1) * 51 + 8 + (col % 2 ? 0 : 26)};
}

// target = (target AND mask) OR picture.
void paint(QImage& target, const QImage& picture, const QImage& mask, QPoint at) {
    for (int y = 0; y < 51; ++y)
        for (int x = 0; x < 59; ++x) {
            const int tx = at.x() + x;
            const int ty = at.y() + y;
            if (tx < 0 || ty < 0 || tx >= target.width() || ty >= target.height())
                continue;
            QRgb& d = reinterpret_cast<QRgb*>(target.scanLine(ty))[tx];
            d = (d & mask.pixel(x, y)) | picture.pixel(x, y);
        }
}

// Number of picture pixels that are not black where the mask is white.
int mask_rule_breaks(const QImage& picture, const QImage& mask) {
    int broken = 0;
    for (int y = 0; y < 51; ++y)
        for (int x = 0; x < 59; ++x)
            if (mask.pixel(x, y) == kWhite && picture.pixel(x, y) != kBlack)
                ++broken;
    return broken;
}

bool black_and_white_only(const QImage& mask) {
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x)
            if (mask.pixel(x, y) != kBlack && mask.pixel(x, y) != kWhite)
                return false;
    return true;
}

// Pixels reachable from `from` through pixels for which `inside` holds.
int flood(const QImage& img, QPoint from, QPoint to, const std::function<bool(QRgb)>& inside) {
    std::vector<char> seen(std::size_t(img.width() * img.height()), 0);
    std::queue<QPoint> todo;
    todo.push(from);
    while (!todo.empty()) {
        const QPoint p = todo.front();
        todo.pop();
        if (p.x() < 0 || p.y() < 0 || p.x() >= img.width() || p.y() >= img.height())
            continue;
        char& s = seen[std::size_t(p.y() * img.width() + p.x())];
        if (s || !inside(img.pixel(p)))
            continue;
        s = 1;
        if (p == to)
            return 1;
        for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)})
            todo.push(p + d);
    }
    return 0;
}

constexpr int kScale = 4;
const QString kHires = kFolder + QStringLiteral("hires/");

// The picture as the editor's own bitmap reader takes it; null when it refuses it.
QImage bitmap(const QString& path) {
    QImage image;
    if (load_bitmap(path, image))
        return {};
    return image;
}

// Every picture file of the normal tree, relative to the tileset folder.
QStringList picture_files() {
    QStringList files;
    for (const char* sub : {"sprites", "masks", "icons", "toolbar"}) {
        const QString folder = QString::fromLatin1(sub);
        for (const QString& f : QDir(kFolder + folder).entryList({u"*.bmp"_s}, QDir::Files))
            files << folder + u'/' + f;
    }
    return files;
}

// The picture reduced by `k`: each pixel the mean of a k by k block.
QImage reduced(const QImage& big, int k) {
    QImage out(big.width() / k, big.height() / k, QImage::Format_RGB32);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) {
            int r = 0, g = 0, b = 0;
            for (int dy = 0; dy < k; ++dy)
                for (int dx = 0; dx < k; ++dx) {
                    const QRgb c = big.pixel(x * k + dx, y * k + dy);
                    r += qRed(c), g += qGreen(c), b += qBlue(c);
                }
            const int n = k * k;
            out.setPixel(x, y, qRgb((r + n / 2) / n, (g + n / 2) / n, (b + n / 2) / n));
        }
    return out;
}

int channel_difference(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

double luminance(QRgb c) {
    return 0.299 * qRed(c) + 0.587 * qGreen(c) + 0.114 * qBlue(c);
}

// Distance of point p from the line through a and b.
double distance_from_line(QPointF p, QPointF a, QPointF b) {
    const QPointF d = b - a;
    const double len = std::hypot(d.x(), d.y());
    return std::abs(d.x() * (p.y() - a.y()) - d.y() * (p.x() - a.x())) / len;
}

// Corner k - 1 to corner k is hex side k, clockwise from the top-left corner.
QPointF corner(int k) {
    static const QPointF corners[] = {{14.5, 0},  {44.5, 0},  {59, 25.5},
                                      {44.5, 51}, {14.5, 51}, {0, 25.5}};
    return corners[((k % 6) + 6) % 6];
}

struct Loaded {
    Tileset tiles;
    std::optional<QString> error;
    QStringList notes; ///< progress lines other than the heading and "successfully loaded"
};

const Loaded& loaded() {
    static const Loaded run = [] {
        Loaded l;
        LoadProgress progress;
        progress.write = [&l](const QString& text, int line) {
            if (line != 0 && !text.endsWith(u"' successfully loaded..."))
                l.notes << text;
        };
        l.error = Loadgraphics(kFolder, l.tiles, progress);
        return l;
    }();
    return run;
}

} // namespace

class TestDefaultTileset : public QObject {
    Q_OBJECT

private slots:
    void loadsWithoutWarnings();
    void fixedPositions();
    void informationFileEndsLinesWithCrLf();
    void picturesHaveTheirSizes();
    void everyPictureObeysItsMask();
    void groundMaskCoversTheMapWithoutGaps();
    void roadPiecesJoinAcrossSides_data();
    void roadPiecesJoinAcrossSides();
    void edgePiecesCloseTheRing();
    void hexsideLinesRunUnbrokenThroughTheirJoins_data();
    void hexsideLinesRunUnbrokenThroughTheirJoins();
    void generatorIsDeterministic();
    void filesAreTheCommittedBytes();
    void hiresTreeMirrorsTheNormalOne();
    void hiresMasksAreBlackAndWhiteAndObeyed();
    void hiresGroundMaskIsTheExactEnlargement();
    void hiresPicturesHoldTheirOwnDetail_data();
    void hiresPicturesHoldTheirOwnDetail();
    void groundsHaveNoOutlineOnAnySide_data();
    void groundsHaveNoOutlineOnAnySide();
    void minesLieHardAgainstTheZoneEdge_data();
    void minesLieHardAgainstTheZoneEdge();
    void setupAreaMarksHugTheEdge_data();
    void setupAreaMarksHugTheEdge();
};

void TestDefaultTileset::loadsWithoutWarnings() {
    const Loaded& l = loaded();
    QVERIFY2(!l.error, qPrintable(l.error.value_or(QString())));
    QVERIFY2(l.notes.isEmpty(), qPrintable(l.notes.join(u'\n')));
}

void TestDefaultTileset::fixedPositions() {
    const Tileset& t = loaded().tiles;
    QVERIFY(t.ground_count() >= 8);
    QCOMPARE(t.groundsets[2].name, QStringLiteral("Water"));
    const QStringList features = {
        u"Rubble"_s,          u"Light Woods"_s,    u"Heavy Woods"_s,        u"Light Building"_s,
        u"Medium Building"_s, u"Heavy Building"_s, u"Reinforced Building"_s};
    QVERIFY(t.feature_count() >= 7);
    for (int i = 0; i < 7; ++i)
        QCOMPARE(t.featuresets[i].name, features[i]);
    QVERIFY(t.hill_count() >= 2);
    QVERIFY(t.zone_count() >= 2 && t.zone_count() <= 11);
    QVERIFY(t.zonesets[0].default_on);
    QCOMPARE(t.groundsets[t.zonesets[1].ground_index].name, QStringLiteral("Pavement"));
    bool deep_water = false, own_hills = false, edges = false;
    for (const zoneset& z : t.zonesets) {
        deep_water |= z.water_index && t.groundsets[z.water_index].name == u"Deep Water";
        own_hills |= z.hills_index != 0;
        edges |= z.has_pieces();
    }
    QVERIFY(deep_water);
    QVERIFY(own_hills);
    QVERIFY(edges);
    QVERIFY(t.road_count() >= 4 && t.road_count() <= 10);
    QCOMPARE(t.roadsets[0].name, QStringLiteral("River"));
    QCOMPARE(t.roadsets[1].name, QStringLiteral("Road"));
    // The hexside sets in the order the editor documents; only the cliff has lower-side
    // pieces (its hachures).
    const QStringList hexsides = {u"Stone Wall"_s, u"Hedge"_s, u"Bocage"_s, u"Wooden Fence"_s,
                                  u"Cliff"_s,      u"Crest"_s, u"Stream"_s, u"River"_s,
                                  u"Bridge"_s,     u"Ford"_s};
    QCOMPARE(t.hexside_count(), int(hexsides.size()));
    for (int i = 0; i < t.hexside_count(); ++i) {
        QCOMPARE(t.hexsidesets[std::size_t(i)].name, hexsides[i]);
        QCOMPARE(t.hexsidesets[std::size_t(i)].has_low(), hexsides[i] == u"Cliff"_s);
    }
}

void TestDefaultTileset::informationFileEndsLinesWithCrLf() {
    QFile f(kFolder + u"QORtiles.inf"_s);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    QVERIFY(text.endsWith("\r\n"));
    QCOMPARE(text.count('\n'), text.count("\r\n"));
    QCOMPARE(text.count('\r'), text.count("\r\n"));
    QVERIFY(!text.contains('\\'));
}

void TestDefaultTileset::picturesHaveTheirSizes() {
    const Tileset& t = loaded().tiles;
    QCOMPARE(t.ground_mask.size(), QSize(59, 51));
    for (const QImage* icon : {&t.clear_icon, &t.raise_icon, &t.lower_icon, &t.tags_icon})
        QCOMPARE(icon->size(), QSize(65, 57));
    auto check_set = [](const QImage& icon, const QImage& toolbar, const QString& name) {
        QVERIFY2(icon.size() == QSize(65, 57), qPrintable(name));
        QVERIFY2(toolbar.size() == QSize(16, 16), qPrintable(name));
        QVERIFY2(!name.isEmpty(), "every set has a display name");
    };
    for (const groundset& g : t.groundsets)
        check_set(g.icon, g.toolbar, g.name);
    for (const featureset& f : t.featuresets)
        check_set(f.icon, f.toolbar, f.name);
    for (const zoneset& z : t.zonesets)
        check_set(z.icon, z.toolbar, z.name);
    for (const roadset& r : t.roadsets)
        check_set(r.icon, r.toolbar, r.name);
    for (const hexsideset& h : t.hexsidesets)
        check_set(h.icon, h.toolbar, h.name);
    // The sheets on disk have their exact layout sizes.
    QDirIterator it(kFolder + u"sprites"_s, {u"*.bmp"_s});
    while (it.hasNext()) {
        const QString path = it.next();
        const QSize size = QImage(path).size();
        QVERIFY2(size == QSize(59, 51) || size == QSize(236, 306) || size == QSize(413, 51),
                 qPrintable(path));
        // Grounds are drawn through the ground mask; every other sprite has its own.
        const QString mask = QString(path).replace(u"/sprites/"_s, u"/masks/"_s);
        if (size != QSize(59, 51) || QFile::exists(mask))
            QCOMPARE(QImage(mask).size(), size);
    }
}

void TestDefaultTileset::everyPictureObeysItsMask() {
    const Tileset& t = loaded().tiles;
    QVERIFY(black_and_white_only(t.ground_mask));
    for (const groundset& g : t.groundsets)
        QVERIFY2(mask_rule_breaks(g.sprite, t.ground_mask) == 0, qPrintable(g.name));
    for (const featureset& f : t.featuresets) {
        QVERIFY2(black_and_white_only(f.mask), qPrintable(f.name));
        QVERIFY2(mask_rule_breaks(f.sprite, f.mask) == 0, qPrintable(f.name));
    }
    std::vector<const zoneset*> edge_sets;
    for (const zoneset& h : t.hillsets)
        edge_sets.push_back(&h);
    for (const zoneset& z : t.zonesets)
        if (z.has_pieces())
            edge_sets.push_back(&z);
    for (const zoneset* z : edge_sets)
        for (int s = 1; s <= 6; ++s)
            for (int v = 1; v <= 4; ++v) {
                QVERIFY2(black_and_white_only(z->mask(s, v)), qPrintable(z->name));
                QVERIFY2(mask_rule_breaks(z->sprite(s, v), z->mask(s, v)) == 0,
                         qPrintable(QStringLiteral("%1 piece %2,%3").arg(z->name).arg(s).arg(v)));
            }
    for (const roadset& r : t.roadsets)
        for (int k = 1; k <= 7; ++k) {
            QVERIFY2(black_and_white_only(r.mask(k)), qPrintable(r.name));
            QVERIFY2(mask_rule_breaks(r.sprite(k), r.mask(k)) == 0,
                     qPrintable(QStringLiteral("%1 piece %2").arg(r.name).arg(k)));
        }
    // Hexside pieces, the lower-side ones too, keep inside the hex: the fast reduced
    // composing takes them only so.
    for (const hexsideset& h : t.hexsidesets)
        for (const bool low : {false, true})
            for (int s = 1; s <= 6; ++s)
                for (int v = 1; v <= 4; ++v) {
                    if (low && !h.has_low())
                        continue;
                    const QImage& mask = low ? h.low_mask(s, v) : h.mask(s, v);
                    const QImage& sprite = low ? h.low_sprite(s, v) : h.sprite(s, v);
                    const QString what = QStringLiteral("%1 piece %2,%3%4")
                                             .arg(h.name)
                                             .arg(s)
                                             .arg(v)
                                             .arg(low ? u" (lower side)"_s : QString());
                    QVERIFY2(black_and_white_only(mask), qPrintable(what));
                    QVERIFY2(mask_rule_breaks(sprite, mask) == 0, qPrintable(what));
                    int outside = 0;
                    for (int y = 0; y < 51; ++y)
                        for (int x = 0; x < 59; ++x)
                            outside +=
                                mask.pixel(x, y) == kBlack && t.ground_mask.pixel(x, y) != kBlack;
                    QVERIFY2(outside == 0, qPrintable(what));
                    QVERIFY2(mask_rule_breaks(sprite, mask) == 0, qPrintable(what));
                }
}

void TestDefaultTileset::groundMaskCoversTheMapWithoutGaps() {
    // Lay the mask out for a 12 by 10 map and count how often each pixel is covered,
    // inside the hexes away from the map's ragged border.
    const QImage& mask = loaded().tiles.ground_mask;
    const int cols = 12, rows = 10;
    const int w = cols * 44 + 23, h = rows * 51 + 42;
    std::vector<int> cover(std::size_t(w * h), 0);
    for (int c = 1; c <= cols; ++c)
        for (int r = 1; r <= rows; ++r) {
            const QPoint at = place(c, r);
            for (int y = 0; y < 51; ++y)
                for (int x = 0; x < 59; ++x)
                    if (mask.pixel(x, y) == kBlack)
                        ++cover[std::size_t((at.y() + y) * w + at.x() + x)];
        }
    int gaps = 0, doubled = 0;
    for (int y = 8 + 51 + 26; y < 8 + (rows - 1) * 51; ++y)
        for (int x = 8 + 44; x < 8 + (cols - 1) * 44; ++x) {
            const int n = cover[std::size_t(y * w + x)];
            gaps += n == 0;
            doubled += n == 2;
            QVERIFY2(n <= 2, "no pixel lies in three hexes");
        }
    QCOMPARE(gaps, 0);
    // The drop of 26 is not half of 51, so the slanted edges of neighbouring columns
    // cannot meet exactly for both parities: at most one pixel per pixel column of
    // each overlap and row is painted twice.
    const int overlap_columns = (cols - 2) * 15;
    const int row_bands = (8 + (rows - 1) * 51 - (8 + 51 + 26)) / 51 + 1;
    QVERIFY2(doubled <= overlap_columns * row_bands, qPrintable(QString::number(doubled)));
}

void TestDefaultTileset::roadPiecesJoinAcrossSides_data() {
    QTest::addColumn<int>("set");
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("side");
    const Tileset& t = loaded().tiles;
    for (int r = 0; r < t.road_count(); ++r)
        for (const int col : {3, 4})
            for (int s = 1; s <= 6; ++s)
                QTest::addRow("%s col %d side %d", qPrintable(t.roadsets[r].name), col, s)
                    << r << col << s;
}

void TestDefaultTileset::roadPiecesJoinAcrossSides() {
    // Two neighbours linked across `side`: the drawn line must run unbroken from the
    // centre of one hex to the centre of the other.
    QFETCH(int, set);
    QFETCH(int, col);
    QFETCH(int, side);
    const Tileset& t = loaded().tiles;
    const roadset& road = t.roadsets[std::size_t(set)];
    QImage map(8 * 44, 8 * 51, QImage::Format_RGB32);
    map.fill(Qt::white);
    const int row = 4;
    const HexCoord other = neighbour(col, row, side);
    const QPoint a = place(col, row);
    const QPoint b = place(other.col, other.row);
    paint(map, road.sprite(side), road.mask(side), a);
    paint(map, road.sprite(7), road.mask(7), a);
    paint(map, road.sprite(opposite_side(side)), road.mask(opposite_side(side)), b);
    paint(map, road.sprite(7), road.mask(7), b);
    const QPoint centre(29, 25);
    QVERIFY(flood(map, a + centre, b + centre, [](QRgb c) { return c != kWhite; }));
}

void TestDefaultTileset::edgePiecesCloseTheRing() {
    // A hex with an edge on every side (variant 1 everywhere) is framed all round: every
    // pixel on the hex outline is covered, the corners included. With no neighbouring
    // edges (variant 4) the band still reaches along the whole side.
    const Tileset& t = loaded().tiles;
    const QImage& hex = t.ground_mask;
    auto on_outline = [&hex](int x, int y) {
        auto in = [&hex](int px, int py) {
            return px >= 0 && py >= 0 && px < 59 && py < 51 && hex.pixel(px, py) == kBlack;
        };
        return in(x, y) && (!in(x - 1, y) || !in(x + 1, y) || !in(x, y - 1) || !in(x, y + 1));
    };
    std::vector<const zoneset*> sets;
    for (const zoneset& h : t.hillsets)
        sets.push_back(&h);
    for (const zoneset& z : t.zonesets)
        if (z.has_pieces())
            sets.push_back(&z);
    for (const zoneset* z : sets) {
        QImage covered(59, 51, QImage::Format_RGB32);
        covered.fill(Qt::white);
        QImage black(59, 51, QImage::Format_RGB32);
        black.fill(Qt::black);
        for (int s = 1; s <= 6; ++s)
            paint(covered, black, z->mask(s, 1), {0, 0});
        int open = 0;
        for (int y = 0; y < 51; ++y)
            for (int x = 0; x < 59; ++x)
                open += on_outline(x, y) && covered.pixel(x, y) == kWhite;
        // Patterned edges (hatching, mines) leave some outline pixels open, but the
        // line along the side must be there: at most a few open pixels per side.
        QVERIFY2(open <= 6, qPrintable(QStringLiteral("%1: %2 open").arg(z->name).arg(open)));
    }
}

void TestDefaultTileset::hexsideLinesRunUnbrokenThroughTheirJoins_data() {
    QTest::addColumn<int>("set");
    QTest::addColumn<int>("edges"); // bits 0 to 2: which of the three edges at the vertex
    const Tileset& t = loaded().tiles;
    for (int e = 0; e < t.hexside_count(); ++e)
        for (const int edges : {1, 3, 5, 6, 7})
            QTest::addRow("%s, edges %d", qPrintable(t.hexsidesets[std::size_t(e)].name), edges)
                << e << edges;
}

void TestDefaultTileset::hexsideLinesRunUnbrokenThroughTheirJoins() {
    // Around the vertex at the top-right corner of hex (2,2), where (2,2), its north
    // neighbour (2,1) and its north-east neighbour (3,2) meet: a line ending there, lines
    // bending there through each of the three hexes, and three lines meeting. The pixels
    // that show the set join the middle of every marked edge to the vertex and to each
    // other: no gap at the join, and the two halves of every edge meet. The cliff hexes
    // differ in level, so that its lower-side pieces play their part.
    QFETCH(int, set);
    QFETCH(int, edges);
    const Tileset& t = loaded().tiles;
    hexcell plain;
    plain.level = kLevelZero;
    plain.feature = kNoFeature;
    HexMap bare(4, 4, plain);
    bare.at(2, 1).level = kLevelZero + 2;
    HexMap marked = bare;
    const QPointF vertex = QPointF(place(2, 2)) + QPointF(44.5, 0);
    struct EdgeAt {
        HexCoord hex;
        int side;
        QPointF far_end;
    };
    const EdgeAt at[] = {{{2, 2}, 1, QPointF(place(2, 2)) + QPointF(14.5, 0)},
                         {{2, 2}, 2, QPointF(place(2, 2)) + QPointF(59, 25.5)},
                         {{2, 1}, 3, QPointF(place(2, 1)) + QPointF(59, 25.5)}};
    // A line ending at the vertex reaches the last pixel of its edge before it (the
    // vertex pixel itself lies in the third hex); joined lines meet each other.
    std::vector<QPoint> ends;
    if (edges == 1)
        ends.push_back(QPoint(int(vertex.x()) - 1, int(vertex.y()) - 1));
    for (int i = 0; i < 3; ++i)
        if (edges & (1 << i)) {
            marked.hexsides().set(at[i].hex, at[i].side, std::uint8_t(set));
            const QPointF middle = (vertex + at[i].far_end) / 2;
            ends.push_back(QPoint(int(middle.x()), int(middle.y())));
        }
    const QRect area(0, 0, 4 * 44 + 23, 4 * 51 + 42);
    QImage without, with;
    compose_map(without, MapScene{bare, t, MapLook{}}, area);
    compose_map(with, MapScene{marked, t, MapLook{}}, area);
    QImage shown(with.size(), QImage::Format_RGB32);
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x)
            shown.setPixel(x, y, with.pixel(x, y) != without.pixel(x, y) ? kWhite : kBlack);
    for (std::size_t i = 1; i < ends.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            QVERIFY2(flood(shown, ends[i], ends[j], [](QRgb c) { return c == kWhite; }),
                     qPrintable(QStringLiteral("no way through the set from %1,%2 to %3,%4")
                                    .arg(ends[i].x())
                                    .arg(ends[i].y())
                                    .arg(ends[j].x())
                                    .arg(ends[j].y())));
}

void TestDefaultTileset::generatorIsDeterministic() {
    const QString tool = QStringLiteral(QOR_BINARY_DIR "/tools/make_default_tileset");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QProcess run;
    run.start(tool, {dir.path()});
    QVERIFY(run.waitForFinished(60000));
    QCOMPARE(run.exitCode(), 0);
    QDirIterator it(kFolder, QDir::Files, QDirIterator::Subdirectories);
    int files = 0;
    while (it.hasNext()) {
        const QString path = it.next();
        const QString rel = QDir(kFolder).relativeFilePath(path);
        QFile built(path), fresh(dir.filePath(rel));
        QVERIFY(built.open(QIODevice::ReadOnly));
        QVERIFY2(fresh.open(QIODevice::ReadOnly), qPrintable(rel));
        const QByteArray built_bytes = built.readAll();
        const QByteArray fresh_bytes = fresh.readAll();
        QVERIFY2(built_bytes == fresh_bytes,
                 qPrintable(rel + u": "_s +
                            qor::test::pictureDifference(QImage::fromData(built_bytes),
                                                         QImage::fromData(fresh_bytes))));
        ++files;
    }
    QVERIFY(files > 100);
}

void TestDefaultTileset::filesAreTheCommittedBytes() {
    // The generator draws from integer steps only, so every machine writes the same
    // bytes: tests/tools/default_tileset.sha256 holds their digests (sha256sum's format,
    // paths relative to the tileset folder). A changed art changes it along (see README).
    QFile list(QStringLiteral(QOR_SOURCE_DIR "/tests/tools/default_tileset.sha256"));
    QVERIFY(list.open(QIODevice::ReadOnly | QIODevice::Text));
    QStringList listed, differ;
    for (const QByteArray& line : list.readAll().split('\n')) {
        if (line.isEmpty())
            continue;
        const QString rel = QString::fromLatin1(line.mid(66)); // 64 hex digits, two spaces
        listed << rel;
        QFile file(kFolder + rel);
        if (!file.open(QIODevice::ReadOnly) ||
            QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex() !=
                line.left(64))
            differ << rel;
    }
    QStringList built;
    QDirIterator it(kFolder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        built << QDir(kFolder).relativeFilePath(it.next());
    QVERIFY(listed.size() > 100);
    built.sort();
    listed.sort();
    QCOMPARE(built, listed);
    QVERIFY2(differ.isEmpty(), qPrintable(QStringLiteral("%1 of %2 files differ from their "
                                                         "committed digest: %3")
                                              .arg(differ.size())
                                              .arg(listed.size())
                                              .arg(differ.mid(0, 8).join(u", "_s))));
}

void TestDefaultTileset::hiresTreeMirrorsTheNormalOne() {
    // hires/ holds every picture of the normal tree under the same relative path, at
    // exactly four times its width and height, and nothing else.
    const QStringList files = picture_files();
    QVERIFY(files.size() > 100);
    for (const QString& f : files) {
        const QImage normal = bitmap(kFolder + f);
        const QImage hires = bitmap(kHires + f);
        QVERIFY2(!hires.isNull(), qPrintable(f));
        QVERIFY2(hires.size() == normal.size() * kScale, qPrintable(f));
    }
    QDirIterator it(kHires, {u"*"_s}, QDir::Files, QDirIterator::Subdirectories);
    int hires_files = 0;
    while (it.hasNext()) {
        const QString rel = QDir(kHires).relativeFilePath(it.next());
        QVERIFY2(files.contains(rel), qPrintable(rel));
        ++hires_files;
    }
    QCOMPARE(hires_files, files.size());
}

void TestDefaultTileset::hiresMasksAreBlackAndWhiteAndObeyed() {
    const QImage ground_mask = bitmap(kHires + u"masks/ground.bmp"_s);
    QVERIFY(!ground_mask.isNull());
    for (const QString& f : picture_files()) {
        if (!f.startsWith(u"sprites/"_s))
            continue;
        QString mask_path = kHires + f;
        mask_path.replace(u"/sprites/"_s, u"/masks/"_s);
        const QImage picture = bitmap(kHires + f);
        const QImage mask = QFile::exists(mask_path) ? bitmap(mask_path) : ground_mask;
        QVERIFY2(mask.size() == picture.size(), qPrintable(f));
        QVERIFY2(black_and_white_only(mask), qPrintable(f));
        int broken = 0;
        for (int y = 0; y < mask.height(); ++y)
            for (int x = 0; x < mask.width(); ++x)
                broken += mask.pixel(x, y) == kWhite && picture.pixel(x, y) != kBlack;
        QVERIFY2(broken == 0, qPrintable(QStringLiteral("%1: %2").arg(f).arg(broken)));
    }
}

void TestDefaultTileset::hiresGroundMaskIsTheExactEnlargement() {
    // Both sizes must tile the map alike: every high-resolution mask pixel is the
    // normal mask pixel it enlarges.
    const QImage normal = bitmap(kFolder + u"masks/ground.bmp"_s);
    const QImage hires = bitmap(kHires + u"masks/ground.bmp"_s);
    QCOMPARE(hires.size(), normal.size() * kScale);
    int differ = 0;
    for (int y = 0; y < hires.height(); ++y)
        for (int x = 0; x < hires.width(); ++x)
            differ += hires.pixel(x, y) != normal.pixel(x / kScale, y / kScale);
    QCOMPARE(differ, 0);
}

void TestDefaultTileset::hiresPicturesHoldTheirOwnDetail_data() {
    QTest::addColumn<QString>("file");
    for (const QString& f : picture_files())
        if (f.startsWith(u"sprites/"_s))
            QTest::newRow(qPrintable(f)) << f;
}

void TestDefaultTileset::hiresPicturesHoldTheirOwnDetail() {
    // Drawn afresh, not enlarged: reduced to the normal size the picture is close to the
    // normal one, yet it differs from the normal one's plain enlargement in many pixels.
    QFETCH(QString, file);
    const QImage normal = bitmap(kFolder + file);
    const QImage hires = bitmap(kHires + file);
    QString mask_file = file;
    mask_file.replace(u"sprites/"_s, u"masks/"_s);
    if (!QFile::exists(kFolder + mask_file))
        mask_file = u"masks/ground.bmp"_s;
    const QImage mask = bitmap(kFolder + mask_file);
    const QImage small = reduced(hires, kScale);
    double difference = 0;
    int compared = 0;
    for (int y = 0; y < normal.height(); ++y)
        for (int x = 0; x < normal.width(); ++x)
            if (mask.pixel(x, y) == kBlack) {
                difference += channel_difference(small.pixel(x, y), normal.pixel(x, y));
                ++compared;
            }
    QVERIFY(compared > 0);
    const double mean = difference / compared;
    QVERIFY2(mean < 30, qPrintable(QStringLiteral("mean difference %1").arg(mean)));
    // Where the normal picture changes sharply (the edges of what is drawn), a plain
    // enlargement shows flat 4 by 4 blocks; a picture drawn at the large size shows the
    // edge running through most of those blocks.
    int edges = 0, fine = 0;
    for (int y = 1; y + 1 < normal.height(); ++y)
        for (int x = 1; x + 1 < normal.width(); ++x) {
            if (mask.pixel(x, y) != kBlack)
                continue;
            bool edge = false;
            for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)})
                edge |=
                    mask.pixel(x + d.x(), y + d.y()) == kBlack &&
                    channel_difference(normal.pixel(x, y), normal.pixel(x + d.x(), y + d.y())) > 40;
            if (!edge)
                continue;
            ++edges;
            const QRgb first = hires.pixel(x * kScale, y * kScale);
            int spread = 0;
            for (int dy = 0; dy < kScale; ++dy)
                for (int dx = 0; dx < kScale; ++dx)
                    spread = std::max(
                        spread,
                        channel_difference(hires.pixel(x * kScale + dx, y * kScale + dy), first));
            fine += spread > 16;
        }
    if (edges < 20)
        return; // a plain picture: nothing drawn sharp enough to tell
    const double share = double(fine) / edges;
    QVERIFY2(share > 0.5,
             qPrintable(QStringLiteral("%1 of %2 edge blocks drawn finely").arg(share).arg(edges)));
}

void TestDefaultTileset::groundsHaveNoOutlineOnAnySide_data() {
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("scale");
    for (const QString& f : picture_files())
        if (f.startsWith(u"sprites/"_s) && !QFile::exists(kFolder + u"masks/"_s + f.mid(8)))
            for (const int scale : {1, kScale})
                QTest::addRow("%s x%d", qPrintable(f), scale)
                    << (scale == 1 ? kFolder : kHires) << f << scale;
}

void TestDefaultTileset::groundsHaveNoOutlineOnAnySide() {
    // The pixels along the hex edge are shared with the neighbours (a later hex covers
    // some of them), so a ground darkened or lightened there shows an outline on some
    // sides and not on others. Along every side the outermost pixels must look like the
    // ground a little further in.
    QFETCH(QString, folder);
    QFETCH(QString, file);
    QFETCH(int, scale);
    const QImage picture = bitmap(folder + file);
    const QImage mask = bitmap(folder + u"masks/ground.bmp"_s);
    QCOMPARE(picture.size(), mask.size());
    auto covered = [&mask](int x, int y) {
        return x >= 0 && y >= 0 && x < mask.width() && y < mask.height() &&
               mask.pixel(x, y) == kBlack;
    };
    double rim[7] = {}, inner[7] = {};
    int rim_n[7] = {}, inner_n[7] = {};
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x) {
            if (!covered(x, y))
                continue;
            const QPointF at((x + 0.5) / scale, (y + 0.5) / scale);
            int side = 1;
            double depth = 1e9;
            for (int s = 1; s <= 6; ++s) {
                const double d = distance_from_line(at, corner(s - 1), corner(s));
                if (d < depth)
                    depth = d, side = s;
            }
            const double lum = luminance(picture.pixel(x, y));
            if (!covered(x - scale, y) || !covered(x + scale, y) || !covered(x, y - scale) ||
                !covered(x, y + scale)) {
                rim[side] += lum;
                ++rim_n[side];
            } else if (depth >= 2.5 && depth <= 5.5) {
                inner[side] += lum;
                ++inner_n[side];
            }
        }
    for (int s = 1; s <= 6; ++s) {
        QVERIFY(rim_n[s] > 10 && inner_n[s] > 10);
        const double step = rim[s] / rim_n[s] - inner[s] / inner_n[s];
        QVERIFY2(std::abs(step) < 12,
                 qPrintable(QStringLiteral("side %1: edge %2 brighter").arg(s).arg(step)));
    }
}

void TestDefaultTileset::minesLieHardAgainstTheZoneEdge_data() {
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("scale");
    for (const int scale : {1, kScale})
        for (int s = 1; s <= 6; ++s)
            QTest::addRow("side %d x%d", s, scale) << s << scale;
}

void TestDefaultTileset::minesLieHardAgainstTheZoneEdge() {
    // The map throws a zone's edge piece for side s onto the hex outside it, along the
    // side they share. Everything the minefield draws there (the warning tape and the
    // mines) must stay hard against that side, and the mines must be there.
    QFETCH(int, side);
    QFETCH(int, scale);
    const QString folder = scale == 1 ? kFolder : kHires;
    const QImage mask = bitmap(folder + u"masks/minefield.bmp"_s);
    QCOMPARE(mask.size(), QSize(236, 306) * scale);
    const QPoint origin(3 * 59 * scale, (side - 1) * 51 * scale); // variant 4: alone
    double deepest = 0;
    int beyond_tape = 0;
    for (int y = 0; y < 51 * scale; ++y)
        for (int x = 0; x < 59 * scale; ++x) {
            if (mask.pixel(origin.x() + x, origin.y() + y) != kBlack)
                continue;
            const QPointF at((x + 0.5) / scale, (y + 0.5) / scale);
            const double depth = distance_from_line(at, corner(side - 1), corner(side));
            deepest = std::max(deepest, depth);
            beyond_tape += depth > 2.0;
        }
    QVERIFY2(deepest < 5.6, qPrintable(QStringLiteral("reaches %1 into the hex").arg(deepest)));
    QVERIFY2(beyond_tape > 25 * scale * scale, qPrintable(QString::number(beyond_tape)));
}

void TestDefaultTileset::setupAreaMarksHugTheEdge_data() {
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("scale");
    for (const char* sheet : {"bluearea", "redarea"})
        for (const int scale : {1, kScale})
            for (const int s : {1, 2, 4, 6})
                QTest::addRow("%s side %d x%d", sheet, s, scale)
                    << QString::fromLatin1(sheet) << s << scale;
}

void TestDefaultTileset::setupAreaMarksHugTheEdge() {
    // The map draws a zone's edge on the hex outside it, so a broad band there would
    // make the wrong hex look part of the area. The mark stays within a few pixels of
    // the shared side, yet is more than a thin line: solid teeth fill a good part of the strip
    // beside the line.
    QFETCH(QString, sheet);
    QFETCH(int, side);
    QFETCH(int, scale);
    const QString folder = scale == 1 ? kFolder : kHires;
    const QImage mask = bitmap(folder + u"masks/"_s + sheet + u".bmp"_s);
    QCOMPARE(mask.size(), QSize(236, 306) * scale);
    const QPoint origin(3 * 59 * scale, (side - 1) * 51 * scale); // variant 4: alone
    const QPointF a = corner(side - 1), b = corner(side);
    const QPointF along = (b - a) / std::hypot(b.x() - a.x(), b.y() - a.y());
    const double length = std::hypot(b.x() - a.x(), b.y() - a.y());
    int strip = 0, marked = 0;
    double deepest = 0;
    for (int y = 0; y < 51 * scale; ++y)
        for (int x = 0; x < 59 * scale; ++x) {
            const QPointF at((x + 0.5) / scale, (y + 0.5) / scale);
            const double t = QPointF::dotProduct(at - a, along);
            const double depth = distance_from_line(at, a, b);
            const bool inked = mask.pixel(origin.x() + x, origin.y() + y) == kBlack;
            if (inked)
                deepest = std::max(deepest, depth);
            if (t < length / 4 || t > length * 3 / 4 || depth < 2.5 || depth > 5.0)
                continue;
            ++strip;
            marked += inked;
        }
    QVERIFY(strip > 0);
    QVERIFY2(deepest < 6, qPrintable(QStringLiteral("reaches %1 into the hex").arg(deepest)));
    const double share = double(marked) / strip;
    QVERIFY2(share >= 0.2, qPrintable(QStringLiteral("%1 of the strip marked").arg(share)));
}

QTEST_GUILESS_MAIN(TestDefaultTileset)
#include "test_default_tileset.moc"
