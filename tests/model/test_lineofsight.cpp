// SPDX-License-Identifier: MIT
// The line-of-sight rule: hand-worked cases with their pictures, the same answer from
// both ends on random maps with hexsides (against a plain reading of the rule walked
// from the observer's end), and the viewshed against the answers pair by pair.
#include "model/hexlabels.h"
#include "model/lineofsight.h"
#include "model/sightprofile.h"
#include "model/sighttext.h"
#include "model/viewshed.h"

#include <QTest>

#include <random>

using namespace qor;

namespace {

// The sets of the cases: heights as the default tileset has them, and one of half a
// level to stand exactly at the line.
enum Feature : std::uint8_t { Rubble, LightWoods, HeavyWoods, Orchard };
enum Hexside : std::uint8_t { Wall, Hedge, Crest, Stream };

Tileset case_tiles() {
    Tileset tiles;
    tiles.groundsets.resize(2);
    tiles.groundsets[0].name = QStringLiteral("Clear");
    tiles.groundsets[1].name = QStringLiteral("Built-up");
    const char* features[] = {"Rubble", "Light Woods", "Heavy Woods", "Orchard"};
    for (const char* name : features)
        tiles.featuresets.emplace_back().name = QString::fromLatin1(name);
    const char* sides[] = {"Stone Wall", "Hedge", "Crest", "Stream"};
    for (const char* name : sides)
        tiles.hexsidesets.emplace_back().name = QString::fromLatin1(name);
    tiles.terrain.grounds = {{0, false, {}}, {150, false, {}}};
    tiles.terrain.features = {{0, false, {}}, {100, false, {}}, {200, false, {}}, {100, false, {}}};
    tiles.terrain.hexsides = {{50, false, {}}, {100, false, {}}, {0, true, {}}, {0, false, {}}};
    return tiles;
}

struct HexAt {
    int col, row;
    int level = 0;
    std::uint8_t feature = kNoFeature;
    std::uint8_t ground = 0;
};

struct SideAt {
    int col, row, side;
    std::uint8_t set;
};

HexMap make_map(int width, int height, const std::vector<HexAt>& hexes,
                const std::vector<SideAt>& sides) {
    hexcell blank;
    blank.level = kLevelZero;
    blank.feature = kNoFeature;
    HexMap map(std::uint8_t(width), std::uint8_t(height), blank);
    for (const HexAt& h : hexes) {
        hexcell& cell = map.at(h.col, h.row);
        cell.level = std::uint8_t(int(kLevelZero) + h.level);
        cell.feature = h.feature;
        cell.ground = h.ground;
    }
    for (const SideAt& s : sides)
        map.hexsides().set({s.col, s.row}, s.side, s.set);
    return map;
}

HexCoord hex(const char* number) {
    const QString text = QString::fromLatin1(number);
    return {text.left(2).toInt(), text.mid(2).toInt()};
}

} // namespace

Q_DECLARE_METATYPE(std::vector<HexAt>)
Q_DECLARE_METATYPE(std::vector<SideAt>)

class TestLineOfSight : public QObject {
    Q_OBJECT
private slots:
    void handWorked_data();
    void handWorked();
    void heightsOfTheEnds();
    void firstBlockSeenFromTheObserver();
    void symmetricOnRandomMaps();
    void viewshedEqualsPairs();
    void quickLookKeepsTheEndsEdges();
    void profileFollowsTheLine();
};

// Every case is a line between two hex centres on a small map, all hexes at level 0
// with nothing on them unless the case says so, eye and target half a level above their
// hexes. Column 3 is an odd column: a line down it crosses the south edge of each hex.
// Cells of an odd column reach 25 pixels above their centre and 26 below (sightcells.h),
// and centres are 51 apart, so the line from 0301 to 0305 (204 pixels) crosses the
// edges below rows 1, 2, 3 and 4 at t = 26/204, 77/204, 128/204 and 179/204.
void TestLineOfSight::handWorked_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<std::vector<HexAt>>("hexes");
    QTest::addColumn<std::vector<SideAt>>("sides");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<int>("eye");
    QTest::addColumn<int>("aim");
    QTest::addColumn<bool>("strict");
    QTest::addColumn<QString>("answer");

    using H = std::vector<HexAt>;
    using S = std::vector<SideAt>;
    const auto row = [](const char* name, int w, int h, H hexes, S sides, const char* from,
                        const char* to, int eye, int aim, bool strict, const char* answer) {
        QTest::newRow(name) << w << h << hexes << sides << QString::fromLatin1(from)
                            << QString::fromLatin1(to) << eye << aim << strict
                            << QString::fromLatin1(answer);
    };

    // 0301 O   level 0, the line at 0.5 all the way
    // 0302 .
    // 0303 .
    // 0304 .
    // 0305 T
    row("flat open ground", 5, 5, {}, {}, "0301", "0305", 50, 50, false, "clear");

    // 0301 O
    // 0302 .
    // 0303 ^   level 1: its top 1.0 over the line at 0.5
    // 0304 .
    // 0305 T
    row("a hill between", 5, 5, {{3, 3, 1}}, {}, "0301", "0305", 50, 50, false,
        "blocked at 0303 (ground, top 1.0 above the line at 0.5)");

    // 0301 O   eye and target 1.1, 1.0 or 0.9 above level 0: a flat line at that height
    // 0302 .
    // 0303 w   Light Woods, top 1.0
    // 0304 .
    // 0305 T
    const H woods{{3, 3, 0, LightWoods}};
    row("woods below the line", 5, 5, woods, {}, "0301", "0305", 110, 110, false, "clear");
    row("woods at the line", 5, 5, woods, {}, "0301", "0305", 100, 100, false,
        "blocked at 0303 (Light Woods, top 1.0 level with the line at 1.0)");
    row("woods above the line", 5, 5, woods, {}, "0301", "0305", 90, 90, false,
        "blocked at 0303 (Light Woods, top 1.0 above the line at 0.9)");

    // 0301 O   level 0, eye 0.5       The line rises from 0.5 to 2.5 over 204 pixels; it
    // 0302 w   Light Woods, top 1.0   is lowest where it enters a hex: 0302 at t = 26/204,
    // 0303 (w) (or here instead)      height 0.5 + 2 * 26/204 = 0.75, under the top;
    // 0304 .                          0303 at t = 77/204, height 1.25, over it.
    // 0305 T   level 2, target 0.5 above: 2.5
    row("rising line, woods near the low end", 5, 5, {{3, 2, 0, LightWoods}, {3, 5, 2}}, {}, "0301",
        "0305", 50, 50, false, "blocked at 0302 (Light Woods, top 1.0 above the line at 0.75)");
    row("rising line, woods higher up", 5, 5, {{3, 3, 0, LightWoods}, {3, 5, 2}}, {}, "0301",
        "0305", 50, 50, false, "clear");

    // 0301 O   level 3 (a one-hex hill), eye 3.5   The line falls from 3.5 to 0.5: it is
    // 0302 W   Heavy Woods, top 2.0                lowest where it leaves a hex. Leaving
    // 0303 (W) (or here instead)                   0302 at t = 77/204 it is at 2.37, over
    // 0304 .                                       the woods; leaving 0303 at t = 128/204
    // 0305 T                                       it is at 1.62, under them.
    row("high observer sees over near woods", 5, 5, {{3, 1, 3}, {3, 2, 0, HeavyWoods}}, {}, "0301",
        "0305", 50, 50, false, "clear");
    row("high observer, woods further out", 5, 5, {{3, 1, 3}, {3, 3, 0, HeavyWoods}}, {}, "0301",
        "0305", 50, 50, false, "blocked at 0303 (Heavy Woods, top 2.0 above the line at 1.62)");

    // 0302 O   level 2, eye 2.5, the brow of the hill on its south edge (a crest: its
    // ----c--  top is the higher hex's level, 2.0)
    // 0303 .   level 0
    // 0304 T?  dead ground: the line to 0304 crosses the crest at t = 26/102, at 1.99
    // 0305 T?  seen: the line to 0305 crosses it at t = 26/153, at 2.16
    const H plateau{{3, 1, 2}, {3, 2, 2}};
    const S crest{{3, 2, South, Crest}};
    row("dead ground behind a crest", 5, 5, plateau, crest, "0302", "0304", 50, 50, false,
        "blocked at 0302/0303 (Crest, top 2.0 above the line at 1.99)");
    row("beyond the dead ground", 5, 5, plateau, crest, "0302", "0305", 50, 50, false, "clear");
    row("no crest, no dead ground", 5, 5, plateau, {}, "0302", "0304", 50, 50, false, "clear");

    // Along a row: odd hexes' side corners are level with their centres, so the line from
    // 0102 to 0302 runs along the hexside between 0201 and 0202 (it reaches 0201's
    // bottom-left corner, runs along its bottom edge, leaves at its bottom-right corner).
    //
    //        ____        ____
    //       /    \      /    \      .
    //      / 0101 \____/ 0301 \     .
    //      \      / 0201 \    /     .
    //       \____/ (W?)   \__/      .
    //   O 0102 ===========  0302 T  <- the line
    //       /    \ (W?)   /  \      .
    //      /      \ 0202 /    \     .
    const S none;
    row("along a hexside, one side blocks (lenient)", 5, 3, {{2, 1, 0, HeavyWoods}}, none, "0102",
        "0302", 50, 50, false, "clear");
    row("along a hexside, one side blocks (strict)", 5, 3, {{2, 1, 0, HeavyWoods}}, none, "0102",
        "0302", 50, 50, true,
        "blocked at 0201 (beside the line where it runs along a hexside: Heavy Woods, top 2.0 "
        "above the line at 0.5)");
    row("along a hexside, both sides block (lenient)", 5, 3,
        {{2, 1, 0, HeavyWoods}, {2, 2, 0, Orchard}}, none, "0102", "0302", 50, 50, false,
        "blocked at 0201 and 0202 (on both sides where the line runs along a hexside: Heavy "
        "Woods, top 2.0 above the line at 0.5; Orchard, top 1.0 above the line at 0.5)");
    row("along a hexside, both sides block (strict)", 5, 3,
        {{2, 1, 0, HeavyWoods}, {2, 2, 0, Orchard}}, none, "0102", "0302", 50, 50, true,
        "blocked at 0201 and 0202 (on both sides where the line runs along a hexside: Heavy "
        "Woods, top 2.0 above the line at 0.5; Orchard, top 1.0 above the line at 0.5)");
    // A hedge on the hexside the line runs along stands on both sides of it at once.
    row("along a hedge", 5, 3, {}, {{2, 1, South, Hedge}}, "0102", "0302", 50, 50, false,
        "blocked at 0201/0202 (the line runs along it: Hedge, top 1.0 above the line at 0.5)");
    // On the map's top row the hexes above the row lie off the map, and nothing off the
    // map blocks: by the lenient rule woods on the row below it never close the line.
    row("along the map's edge", 5, 3, {{2, 1, 0, HeavyWoods}}, none, "0101", "0301", 50, 50, false,
        "clear");

    // Through a corner: the line from 0101 to 2435 passes exactly through the corner
    // where 1115, 1116 and 1015 meet (the bottom-left corner of 1115, at t = 851/2024),
    // going from 1115 straight into 1116:
    //
    //     1015 \  1115
    //           \_____     <- 1115's bottom edge is the hexside 1115/1116
    //      (W?) /\ 1116
    //             \ the line
    //
    // On one side of it only the hexside 1115/1116; on the other 1015 and its two edges.
    const H corner{{10, 15, 0, HeavyWoods}};
    row("through a corner, one side blocks (lenient)", 24, 35, corner, none, "0101", "2435", 50, 50,
        false, "clear");
    row("through a corner, one side blocks (strict)", 24, 35, corner, none, "0101", "2435", 50, 50,
        true,
        "blocked at 1015 (beside the line where it passes a corner: Heavy Woods, top 2.0 above "
        "the line at 0.5)");
    row("through a corner, both sides block (lenient)", 24, 35, corner, {{11, 15, South, Wall}},
        "0101", "2435", 50, 50, false,
        "blocked at 1115/1116 and 1015 (on both sides where the line passes a corner: Stone "
        "Wall, top 0.5 level with the line at 0.5; Heavy Woods, top 2.0 above the line at 0.5)");

    // 0301 O
    // 0302 .
    // --x---   a stone wall (0.5), a hedge (1) or a stream (0) on the edge 0302/0303
    // 0303 .
    // 0304 .
    // 0305 T
    const S wall{{3, 2, South, Wall}};
    const S hedge{{3, 3, North, Hedge}};
    const S stream{{3, 2, South, Stream}};
    row("a wall crossed at its top", 5, 5, {}, wall, "0301", "0305", 50, 50, false,
        "blocked at 0302/0303 (Stone Wall, top 0.5 level with the line at 0.5)");
    row("a wall crossed over its top", 5, 5, {}, wall, "0301", "0305", 60, 60, false, "clear");
    row("a hedge crossed", 5, 5, {}, hedge, "0301", "0305", 60, 60, false,
        "blocked at 0302/0303 (Hedge, top 1.0 above the line at 0.6)");
    row("a stream crossed", 5, 5, {}, stream, "0301", "0305", 50, 50, false, "clear");
    // A wall on the edge of a hex on higher ground stands on that ground: its top is 1.5.
    // The line rises from 1.2 to 1.5 and crosses it at t = 77/102, at 1.43.
    row("a wall on a step", 5, 5, {{3, 3, 1}, {3, 4, 1}, {3, 5, 1}}, wall, "0301", "0303", 120, 50,
        false, "blocked at 0302/0303 (Stone Wall, top 1.5 above the line at 1.43)");

    // 0301 O   in Heavy Woods: the observer's own hex never blocks
    // 0302 .
    // 0303 T   in Heavy Woods: nor does the target's
    const H own{{3, 1, 0, HeavyWoods}, {3, 3, 0, HeavyWoods}};
    row("the observer's own woods", 5, 5, own, {}, "0301", "0303", 50, 50, false, "clear");
    row("the target's own woods, from there", 5, 5, own, {}, "0303", "0301", 50, 50, false,
        "clear");
    // A ground with a height of its own (built-up ground, 1.5) fills the hex like a feature.
    row("a ground with a height", 5, 5, {{3, 3, 0, kNoFeature, 1}}, {}, "0301", "0305", 100, 100,
        false, "blocked at 0303 (Built-up, top 1.5 above the line at 1.0)");
}

void TestLineOfSight::handWorked() {
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(std::vector<HexAt>, hexes);
    QFETCH(std::vector<SideAt>, sides);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(int, eye);
    QFETCH(int, aim);
    QFETCH(bool, strict);
    QFETCH(QString, answer);

    const Tileset tiles = case_tiles();
    const HexMap map = make_map(width, height, hexes, sides);
    const SightTerrain terrain(map, tiles);
    const SightOptions options{eye, aim, strict};
    const HexCoord a = hex(from.toLatin1().constData());
    const HexCoord b = hex(to.toLatin1().constData());
    const SightResult result = line_of_sight(terrain, a, b, options);
    QCOMPARE(sight_text(result, map, tiles), answer);
    QCOMPARE(result.clear, answer == u"clear");
    QCOMPARE(can_see(terrain, a, b, options), result.clear);
    // The same line from the other end, its heights going with its ends.
    const SightOptions back{aim, eye, strict};
    QCOMPARE(line_of_sight(terrain, b, a, back).clear, result.clear);
    QCOMPARE(can_see(terrain, b, a, back), result.clear);
}

void TestLineOfSight::heightsOfTheEnds() {
    const Tileset tiles = case_tiles();
    const HexMap map = make_map(5, 5, {{3, 1, 3}, {3, 5, -2}}, {});
    const SightTerrain terrain(map, tiles);
    const SightResult r = line_of_sight(terrain, {3, 1}, {3, 5}, {125, 200, false});
    QCOMPARE(r.observer_height, 425);
    QCOMPARE(r.target_height, 0);
    QVERIFY(r.clear);
    QCOMPARE(r.blocked_from, 1.0);
}

// From either end the answer is the same, but the first block is the one nearest the
// observer, and the line turns red from where it enters it.
void TestLineOfSight::firstBlockSeenFromTheObserver() {
    const Tileset tiles = case_tiles();
    // 0301 O/T, 0302 woods, 0303 ., 0304 woods, 0305 T/O
    const HexMap map = make_map(5, 5, {{3, 2, 0, LightWoods}, {3, 4, 0, HeavyWoods}}, {});
    const SightTerrain terrain(map, tiles);
    const SightResult down = line_of_sight(terrain, {3, 1}, {3, 5});
    const SightResult up = line_of_sight(terrain, {3, 5}, {3, 1});
    QCOMPARE(sight_text(down, map, tiles),
             QStringLiteral("blocked at 0302 (Light Woods, top 1.0 above the line at 0.5)"));
    QCOMPARE(sight_text(up, map, tiles),
             QStringLiteral("blocked at 0304 (Heavy Woods, top 2.0 above the line at 0.5)"));
    // 0302 is entered at 26/204 from 0301, 0304 at 25/204 from 0305 (odd hexes reach 26
    // pixels below their centre and 25 above it).
    QCOMPARE(down.blocked_from, 26.0 / 204);
    QCOMPARE(up.blocked_from, 25.0 / 204);
}

namespace {

/// Everything the walk meets, in order, for the reading of the rule below.
struct Trace {
    struct Span {
        HexCoord hex;
        LinePosition in, out;
    };
    struct Cross {
        HexCoord hex;
        int side;
        LinePosition at;
    };
    struct Step {
        int kind; // 0 span, 1 crossing, 2 junction
        Span span;
        Cross cross;
        SightJunction junction;
    };
    std::vector<Step> steps;
    bool cell(HexCoord h, LinePosition in, LinePosition out) {
        steps.push_back({0, {h, in, out}, {}, {}});
        return true;
    }
    bool crossing(HexCoord h, int side, LinePosition at) {
        steps.push_back({1, {}, {h, side, at}, {}});
        return true;
    }
    bool junction(const SightJunction& j) {
        steps.push_back({2, {}, {}, j});
        return true;
    }
};

/// The rule read plainly, on the line walked from the observer: every hex, hexside and
/// junction judged by its own definition, in doubles (the heights of the random maps
/// are far from any tie).
bool plain_rule(const SightTerrain& terrain, HexCoord observer, HexCoord target,
                const SightOptions& options) {
    Trace trace;
    walk_sight_line(observer, target, trace);
    const double h0 = terrain.level(observer) + options.eye_height;
    const double h1 = terrain.level(target) + options.target_height;
    const auto h = [&](LinePosition t) { return h0 + (h1 - h0) * t.value(); };
    const auto low = [&](LinePosition a, LinePosition b) { return std::min(h(a), h(b)); };
    const auto cell_blocks = [&](HexCoord c, LinePosition a, LinePosition b) {
        return c != observer && c != target && terrain.contains(c) && low(a, b) <= terrain.top(c);
    };
    const auto edge_blocks = [&](HexCoord c, int side, LinePosition a, LinePosition b) {
        const int top = terrain.edge_top(c, side);
        return top != SightTerrain::kNone && low(a, b) <= top;
    };
    for (const Trace::Step& s : trace.steps) {
        if (s.kind == 0 && cell_blocks(s.span.hex, s.span.in, s.span.out))
            return false;
        if (s.kind == 1 && edge_blocks(s.cross.hex, s.cross.side, s.cross.at, s.cross.at))
            return false;
        if (s.kind == 2) {
            const SightJunction& j = s.junction;
            bool side_blocks[2] = {false, false};
            for (int k = 0; k < 2; ++k)
                for (int i = 0; i < j.counts[k]; ++i) {
                    const SightContact& c = j.sides[k][i];
                    side_blocks[k] =
                        side_blocks[k] ||
                        (c.kind == SightContact::Cell ? cell_blocks(c.hex, c.from, c.to)
                                                      : edge_blocks(c.hex, c.side, c.from, c.to));
                }
            const bool along = j.along && edge_blocks(j.along_hex, j.along_side, j.begin, j.end);
            if (along || (options.strict ? side_blocks[0] || side_blocks[1]
                                         : side_blocks[0] && side_blocks[1]))
                return false;
        }
    }
    return true;
}

/// A random map: most hexes at level 0, some from -1 to 2; features on a sixth of the
/// hexes (heights 0 to 2 and one of 0.37), hexsides on a fifth of the edges (walls,
/// hedges, crests, streams).
HexMap random_map(std::mt19937& random, int width, int height) {
    HexMap map = make_map(width, height, {}, {});
    const int levels[] = {-1, 0, 0, 0, 0, 0, 0, 1, 1, 2};
    std::uniform_int_distribution<int> level(0, 9);
    std::uniform_int_distribution<int> die(0, 14);
    for (int c = 1; c <= width; ++c)
        for (int r = 1; r <= height; ++r) {
            hexcell& cell = map.at(c, r);
            cell.level = std::uint8_t(int(kLevelZero) + levels[level(random)]);
            const int roll = die(random) + die(random) % 2 * 15;
            cell.feature = roll < 5 ? std::uint8_t(roll) : kNoFeature;
            cell.ground = std::uint8_t(die(random) == 0 ? 1 : 0);
            for (int side = 1; side <= 3; ++side)
                if (die(random) < 3)
                    map.hexsides().set({c, r}, side, std::uint8_t(die(random) % 4));
        }
    return map;
}

} // namespace

// 100,000 random pairs (20,000 under AddressSanitizer, which runs the walk about twenty
// times slower): the answer from A to B equals that from B to A, for the exact rule, its
// fast form and a plain reading of it walked from each end; and the walk from B meets
// what the walk from A met, in the reverse order at the reversed positions.
void TestLineOfSight::symmetricOnRandomMaps() {
#if defined(__SANITIZE_ADDRESS__)
    constexpr int kPairs = 20000;
#else
    constexpr int kPairs = 100000;
#endif
    constexpr int kMaps = 20;
    Tileset tiles = case_tiles();
    tiles.featuresets.emplace_back().name = QStringLiteral("Odd");
    tiles.terrain.features.push_back({37, false, {}});
    std::mt19937 random(24);
    const int heights[] = {0, 37, 50, 100, 250};
    int blocked = 0;
    int junctions = 0;
    for (int m = 0; m < kMaps; ++m) {
        std::uniform_int_distribution<int> size(2, 60);
        const HexMap map = random_map(random, size(random), size(random));
        const SightTerrain terrain(map, tiles);
        std::uniform_int_distribution<int> col(1, map.map_width());
        std::uniform_int_distribution<int> row(1, map.map_height());
        std::uniform_int_distribution<int> pick(0, 4);
        for (int i = 0; i < kPairs / kMaps; ++i) {
            const HexCoord a{col(random), row(random)};
            const HexCoord b{col(random), row(random)};
            const SightOptions there{heights[pick(random)], heights[pick(random)],
                                     pick(random) < 2};
            const SightOptions back{there.target_height, there.eye_height, there.strict};
            const bool answer = line_of_sight(terrain, a, b, there).clear;
            if (answer != line_of_sight(terrain, b, a, back).clear ||
                answer != can_see(terrain, a, b, there) || answer != can_see(terrain, b, a, back) ||
                answer != plain_rule(terrain, a, b, there) ||
                answer != plain_rule(terrain, b, a, back))
                QFAIL(qPrintable(
                    QStringLiteral("%1 and %2 disagree (map %3)")
                        .arg(hex_number_text(a.col, a.row), hex_number_text(b.col, b.row))
                        .arg(m)));
            blocked += !answer;

            Trace forth;
            Trace back_trace;
            walk_sight_line(a, b, forth);
            walk_sight_line(b, a, back_trace);
            const std::size_t n = forth.steps.size();
            QCOMPARE(back_trace.steps.size(), n);
            QCOMPARE(forth.steps.back().span.hex, b);
            for (std::size_t k = 0; k < n; ++k) {
                const Trace::Step& f = forth.steps[k];
                const Trace::Step& g = back_trace.steps[n - 1 - k];
                QCOMPARE(g.kind, f.kind);
                if (f.kind == 0) {
                    QCOMPARE(g.span.hex, f.span.hex);
                    QVERIFY(g.span.in == f.span.out.reversed());
                    // The line never passes through a hex off the map.
                    QVERIFY(terrain.contains(f.span.hex));
                } else if (f.kind == 1) {
                    // The same edge, seen from the other hex.
                    QCOMPARE(neighbour(g.cross.hex.col, g.cross.hex.row, g.cross.side),
                             f.cross.hex);
                    QVERIFY(g.cross.at == f.cross.at.reversed());
                } else {
                    ++junctions;
                    QCOMPARE(g.junction.from, f.junction.to);
                    QCOMPARE(g.junction.to, f.junction.from);
                    QCOMPARE(g.junction.along, f.junction.along);
                    QVERIFY(g.junction.begin == f.junction.end.reversed());
                }
            }
        }
    }
    // The maps are busy enough that both answers, and junctions, are common.
    QVERIFY(blocked > kPairs / 4 && blocked < kPairs * 9 / 10);
    QVERIFY(junctions > 100);
}

// On busy maps, and on open ones where most lines are found clear by the quick look at
// blocks of hexes before any walk (with the observer in woods, which never block it).
void TestLineOfSight::viewshedEqualsPairs() {
    Tileset tiles = case_tiles();
    std::mt19937 random(5);
    for (int m = 0; m < 5; ++m) {
        HexMap map = random_map(random, 30 + m, 25);
        if (m >= 3) {
            // Open ground: level 0, woods on one hex in 40, a wall on one edge in 60.
            std::uniform_int_distribution<int> die(0, 119);
            for (int c = 1; c <= map.map_width(); ++c)
                for (int r = 1; r <= map.map_height(); ++r) {
                    map.at(c, r).level = kLevelZero;
                    map.at(c, r).ground = 0;
                    map.at(c, r).feature = die(random) < 3 ? std::uint8_t(HeavyWoods) : kNoFeature;
                    for (int side = 1; side <= 3; ++side)
                        map.hexsides().set({c, r}, side, die(random) < 2 ? std::uint8_t(Wall) : kNoHexside);
                }
            map.at(7 + m, 11).feature = HeavyWoods;
        }
        const SightTerrain terrain(map, tiles);
        const HexCoord observer{7 + m, 11};
        const SightOptions options{m >= 3 ? 60 : 150, 50, m == 1 || m == 4};
        const Viewshed shed = compute_viewshed(terrain, observer, options, true);
        SightOptions back = options;
        std::swap(back.eye_height, back.target_height);
        for (int c = 1; c <= map.map_width(); ++c)
            for (int r = 1; r <= map.map_height(); ++r) {
                const HexCoord x{c, r};
                QCOMPARE(!(shed.at(x) & Viewshed::kUnseen),
                         line_of_sight(terrain, observer, x, options).clear);
                QCOMPARE(!(shed.at(x) & Viewshed::kCannotSee),
                         line_of_sight(terrain, x, observer, options).clear);
                QCOMPARE(!(shed.at(x) & Viewshed::kCannotSee),
                         line_of_sight(terrain, observer, x, back).clear);
            }
        QVERIFY(!(shed.at(observer) & Viewshed::kUnseen));
        QVERIFY(shed.count(Viewshed::kUnseen) > 0);
    }
}

// The quick look leaves the line's own hexes out, never their edges: a wall on the
// observer's own edge still blocks, woods in the observer's and target's hexes do not.
void TestLineOfSight::quickLookKeepsTheEndsEdges() {
    const Tileset tiles = case_tiles();
    const HexMap map = make_map(30, 30, {{10, 10, 0, HeavyWoods}, {20, 10, 0, HeavyWoods}},
                                {{10, 10, South, Wall}});
    const SightTerrain terrain(map, tiles);
    QVERIFY(!can_see(terrain, {10, 10}, {10, 25}));
    QVERIFY(!can_see(terrain, {10, 25}, {10, 10}));
    QVERIFY(can_see(terrain, {10, 10}, {20, 10}));
    QVERIFY(can_see(terrain, {20, 10}, {10, 10}));
    QVERIFY(can_see(terrain, {10, 10}, {10, 2}));
    // An edge on the map's border has no hex beyond it to count it: from 0101 in woods
    // along the top row the line passes the corner of the wall on 0101's north-east
    // edge, which blocks by the strict rule.
    const HexMap border = make_map(30, 30, {{1, 1, 0, HeavyWoods}}, {{1, 1, NorthEast, Wall}});
    const SightTerrain edge(border, tiles);
    const SightOptions strict{50, 50, true};
    QVERIFY(!line_of_sight(edge, {1, 1}, {3, 1}, strict).clear);
    QVERIFY(!can_see(edge, {1, 1}, {3, 1}, strict));
    QVERIFY(!can_see(edge, {3, 1}, {1, 1}, strict));
    QVERIFY(can_see(edge, {1, 1}, {3, 1}));
}

void TestLineOfSight::profileFollowsTheLine() {
    const Tileset tiles = case_tiles();
    // 0301 O, 0302 level 1 with Light Woods, a wall on its south edge, 0303 T.
    const HexMap map = make_map(5, 5, {{3, 2, 1, LightWoods}}, {{3, 2, South, Wall}});
    const SightTerrain terrain(map, tiles);
    const SightProfile p = sight_profile(terrain, {3, 3}, {3, 1});
    QCOMPARE(p.cells.size(), std::size_t(3));
    QCOMPARE(p.cells[0].hex, HexCoord(3, 3));
    QCOMPARE(p.cells[1].hex, HexCoord(3, 2));
    QCOMPARE(p.cells[1].level, 100);
    QCOMPARE(p.cells[1].top, 200);
    // From 0303 the line leaves at 25/102 and enters 0301 at 76/102.
    QCOMPARE(p.cells[1].from, 25.0 / 102);
    QCOMPARE(p.cells[1].to, 76.0 / 102);
    QCOMPARE(p.edges.size(), std::size_t(1));
    QCOMPARE(p.edges[0].top, 150);
    QCOMPARE(p.edges[0].from, 25.0 / 102);
    QVERIFY(!p.result.clear);
    QCOMPARE(p.result.blocked_from, 25.0 / 102);
}

QTEST_GUILESS_MAIN(TestLineOfSight)
#include "test_lineofsight.moc"
