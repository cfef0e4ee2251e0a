// SPDX-License-Identifier: MIT
#include "support/checkcases.h"

#include "model/hexsides.h"

namespace qor::test {

// Builds a table of small hex maps, each paired with the findings expected for it. A case holds a
// name, a map size, a function that changes a map, the expected keys and a water level;
// check_cases() hands out the table, and expectedKeys() and sorted_keys() bring keys into one
// order for comparison. A key such as "link-one-sided 0303/2" names the finding, the column and
// row, and the side, counted clockwise from 1 in the north. plain_map() gives clear ground at
// level zero; columns and rows count from 1, and sizes must fit eight bits.
HexMap plain_map(int width, int height) {
    hexcell fill;
    fill.level = kLevelZero;
    fill.ground = dt::Clear;
    fill.feature = kNoFeature;
    return HexMap(std::uint8_t(width), std::uint8_t(height), fill);
}

// Sets the link in both hexes, as a proper road needs: from 0101 to 0201 it marks side 3 of the
// first and side 6 of the second. The hexes must be neighbours; the assertion is absent from
// release builds, where dereferencing an empty side is undefined.
void link(HexMap& map, HexCoord a, HexCoord b, int r) {
    const auto side = side_towards(a.col, a.row, b);
    Q_ASSERT(side);
    map.at(a).road(r, *side) = true;
    map.at(b).road(r, opposite_side(*side)) = true;
}

// A path of n hexes gives n - 1 links. Starting at 1 lets an empty path or a single hex pass
// without doing anything.
void road_path(HexMap& map, const std::vector<HexCoord>& path, int r) {
    for (std::size_t i = 1; i < path.size(); ++i)
        link(map, path[i - 1], path[i], r);
}

namespace {

using namespace dt;

// Counts downwards when first is greater than last: column(3, 5, 3) gives 0305, 0304, 0303. The
// cases use this to let a road enter at the map edge and end inside.
std::vector<HexCoord> column(int col, int first, int last) {
    std::vector<HexCoord> out;
    for (int row = first; first <= last ? row <= last : row >= last; row += first <= last ? 1 : -1)
        out.push_back({col, row});
    return out;
}

// Runs from left to right only; with first greater than last the result is empty.
std::vector<HexCoord> row_across(int row, int first, int last) {
    std::vector<HexCoord> out;
    for (int col = first; col <= last; ++col)
        out.push_back({col, row});
    return out;
}

// An edge can be named from either of its hexes: the south-east side of 0101 is the north-west
// side of 0201.
void edge(HexMap& map, HexCoord hex, int side, int set) {
    map.hexsides().set(hex, side, std::uint8_t(set));
}

/// The two hexes of a 2 by 1 map meet on side 3 (south-east) of 0101.
void step(HexMap& map, int high_level) {
    // The height counts from level zero, where 0201 stays on a plain map, so it equals the
    // difference across the edge.
    map.at(1, 1).level = std::uint8_t(kLevelZero + high_level);
}

/// Blue setup area in column 1, red in column 5 of a 5 by 5 map.
void setup_areas(HexMap& map) {
    for (int row = 1; row <= 5; ++row) {
        map.at(1, row).zone[BlueArea] = true;
        map.at(5, row).zone[RedArea] = true;
    }
}

/// Cliffs on every edge between columns 2 and 3, column 3 on one level higher.
void cliff_wall(HexMap& map, int gap_row) {
    // The raised half gives the cliffs a step to stand on; on level ground they would be reported
    // as "cliff-flat" and blur the case.
    for (int col = 3; col <= 5; ++col)
        for (int row = 1; row <= 5; ++row)
            map.at(col, row).level = kLevelZero + 1;
    for (int row = 1; row <= 5; ++row) {
        // Rows start at 1, so a gap_row of 0 closes the wall completely. With 4, both edges of
        // 0204 towards column 3 stay open.
        if (row == gap_row)
            continue;
        edge(map, {2, row}, NorthEast, Cliff);
        edge(map, {2, row}, SouthEast, Cliff);
    }
}

/// A road along row 2 of a 4 by 4 map with a crossing hexside on side 2 of 0202.
void crossing(HexMap& map, int set, int road) {
    // A road of 0 draws nothing, which leaves the crossing bare. Otherwise the links run 0102,
    // 0202, 0302, 0402 and so pass over the north-east side of 0202, where the crossing is.
    if (road)
        road_path(map, row_across(2, 1, 4), road);
    edge(map, {2, 2}, NorthEast, set);
}

std::vector<CheckCase> make_cases() {
    std::vector<CheckCase> t;
    // The water level is 0 unless a case says otherwise, so a hex at kLevelZero - 1 lies under
    // water by default.
    const auto add = [&t](const char* name, int w, int h, std::function<void(HexMap&)> build,
                          std::vector<const char*> expected, int water_level = 0) {
        t.push_back({name, w, h, std::move(build), std::move(expected), water_level});
    };

    add("plain map", 5, 5, [](HexMap&) {}, {});
    // Links.
    add("road link with no road back", 5, 5,
        [](HexMap& m) {
            road_path(m, column(3, 1, 5), Road);
            // Removes one half of the link between 0302 and 0303. The finding belongs to the hex
            // that still has its half, 0303 on side 1.
            m.at(3, 2).road(Road, South) = false;
        },
        {"link-one-sided 0303/1"});
    add("stray road link", 5, 5,
        [](HexMap& m) {
            road_path(m, column(3, 1, 5), Road);
            m.at(3, 3).road(Road, NorthEast) = true;
        },
        {"link-one-sided 0303/2"});
    add("road down a column", 5, 5, [](HexMap& m) { road_path(m, column(3, 1, 5), Road); }, {});
    add("road that leaves the map edge", 5, 5,
        [](HexMap& m) {
            road_path(m, row_across(3, 1, 5), Road);
            // Both links point off the map, where no hex could answer them, so they are not
            // one-sided.
            m.at(1, 3).road(Road, SouthWest) = true;
            m.at(5, 3).road(Road, SouthEast) = true;
        },
        {});
    // The other end, 0305, lies at the map edge and is not expected as a dead end.
    add("road that stops inside the map", 5, 5,
        [](HexMap& m) { road_path(m, column(3, 5, 3), Road); }, {"link-dead-end 0303"});
    add("road that ends at a building", 5, 5,
        [](HexMap& m) {
            road_path(m, column(3, 5, 3), Road);
            m.at(3, 3).feature = LightBuilding;
        },
        {});
    add("road that ends beside a building", 5, 5,
        [](HexMap& m) {
            road_path(m, column(3, 5, 3), Road);
            // 0402 touches 0303 on its north-east side; for a road, a building next door is as
            // good an end as one in the hex.
            m.at(4, 2).feature = LightBuilding;
        },
        {});
    add("road that ends beside a pond", 5, 5,
        [](HexMap& m) {
            road_path(m, column(3, 5, 3), Road);
            m.at(3, 2).ground = Water;
        },
        {});
    add("dirt track that joins a road", 5, 5,
        [](HexMap& m) {
            road_path(m, column(3, 1, 5), Road);
            road_path(m, row_across(3, 1, 3), DirtTrack);
        },
        {});
    add("dirt track that stops beside a road", 5, 5,
        [](HexMap& m) {
            road_path(m, column(3, 1, 5), Road);
            // The track stops in 0203, next to the road in 0303. Being a neighbour of the road is
            // not enough; the case before this one links the two.
            road_path(m, row_across(3, 1, 2), DirtTrack);
        },
        {"link-dead-end 0203"});
    add("river that ends in a field", 5, 5, [](HexMap& m) { road_path(m, column(3, 1, 3), River); },
        {"link-dead-end 0303"});
    add("river that ends in water", 5, 5,
        [](HexMap& m) {
            road_path(m, column(3, 1, 3), River);
            m.at(3, 3).ground = Water;
        },
        {});
    add("river that ends beside water", 5, 5,
        [](HexMap& m) {
            road_path(m, column(3, 1, 3), River);
            // Water next door ends a road, as in the pond case, but not a river, which must reach
            // a hex of water.
            m.at(3, 4).ground = Water;
        },
        {"link-dead-end 0303"});
    add("stream that rises in a swamp", 5, 5,
        [](HexMap& m) {
            road_path(m, column(3, 1, 3), Stream);
            m.at(3, 3).ground = Swamp;
        },
        {});
    add("river that ends below the water level", 5, 5,
        [](HexMap& m) {
            road_path(m, column(3, 1, 3), River);
            // One level below the water level counts as water, although the ground is clear.
            m.at(3, 3).level = kLevelZero - 1;
        },
        {});
    add("river that ends at a river hexside", 5, 5,
        [](HexMap& m) {
            road_path(m, column(3, 1, 3), River);
            edge(m, {3, 3}, SouthEast, SideRiver);
        },
        {});
    add("stream that joins a river", 5, 5,
        [](HexMap& m) {
            road_path(m, column(3, 1, 5), River);
            road_path(m, row_across(3, 1, 3), Stream);
        },
        {});
    // Levels.
    add("three-level step", 2, 1, [](HexMap& m) { step(m, 3); }, {"level-step 0101/3"});
    // The finding is told from the higher hex, hence 0201 and side 6 here, but 0101 and side 3
    // when step() raises the first hex.
    add("three-level step told from the higher hex", 2, 1,
        [](HexMap& m) { m.at(2, 1).level = kLevelZero + 3; }, {"level-step 0201/6"});
    // The limit lies between two and three levels on ordinary ground; a swamp further down lowers
    // it.
    add("two-level step", 2, 1, [](HexMap& m) { step(m, 2); }, {});
    add("three-level step with a cliff", 2, 1,
        [](HexMap& m) {
            step(m, 3);
            edge(m, {1, 1}, SouthEast, Cliff);
        },
        {});
    add("three-level step with a crest", 2, 1,
        [](HexMap& m) {
            step(m, 3);
            // Set from the side of 0201, which shows that the crest counts for the edge whichever
            // hex names it.
            edge(m, {2, 1}, NorthWest, Crest);
        },
        {});
    add("three-level step with a wall", 2, 1,
        [](HexMap& m) {
            step(m, 3);
            edge(m, {1, 1}, SouthEast, StoneWall);
        },
        {"level-step 0101/3"});
    add("cliff on level ground", 2, 1,
        [](HexMap& m) {
            edge(m, {1, 1}, SouthEast, Cliff);
        },
        {"cliff-flat 0101/3"});
    add("cliff on a one-level step", 2, 1,
        [](HexMap& m) {
            step(m, 1);
            edge(m, {1, 1}, SouthEast, Cliff);
        },
        {});
    // Water.
    add("woods under water", 1, 1,
        [](HexMap& m) {
            m.at(1, 1).level = kLevelZero - 1;
            m.at(1, 1).feature = LightWoods;
        },
        {"hidden-under-water 0101"});
    // With the water level at -1 the hex lies exactly at it, and only what is lower counts as
    // under water.
    add(
        "woods at the water level", 1, 1,
        [](HexMap& m) {
            m.at(1, 1).level = kLevelZero - 1;
            m.at(1, 1).feature = LightWoods;
        },
        {}, -1);
    add("wall between two hexes under water", 2, 1,
        [](HexMap& m) {
            m.at(1, 1).level = m.at(2, 1).level = kLevelZero - 1;
            edge(m, {1, 1}, SouthEast, StoneWall);
        },
        {"hidden-under-water 0101/3"});
    add("wall on the shore", 2, 1,
        [](HexMap& m) {
            // 0201 stays dry, so the wall can still be seen from one side.
            m.at(1, 1).level = kLevelZero - 1;
            edge(m, {1, 1}, SouthEast, StoneWall);
        },
        {});
    add("wall on the map border under water", 1, 1,
        [](HexMap& m) {
            // A border side has a single hex, so that one alone decides whether the wall is
            // hidden.
            m.at(1, 1).level = kLevelZero - 1;
            edge(m, {1, 1}, North, StoneWall);
        },
        {"hidden-under-water 0101/1"});
    add("woods on water", 5, 5,
        [](HexMap& m) {
            m.at(3, 3).ground = Water;
            m.at(3, 3).feature = LightWoods;
        },
        {"feature-on-water 0303"});
    add("rubble on a paved area over water", 5, 5,
        [](HexMap& m) {
            m.at(3, 3).ground = Water;
            m.at(3, 3).zone[1] = true;
            m.at(3, 3).feature = Rubble;
        },
        {});
    // The default tileset's own rules.
    add("orchard on sand", 1, 1,
        [](HexMap& m) {
            m.at(1, 1).ground = Sand;
            m.at(1, 1).feature = Orchard;
        },
        {"tileset-rule 0101"});
    add("orchard on fields", 1, 1,
        [](HexMap& m) {
            m.at(1, 1).ground = Fields;
            m.at(1, 1).feature = Orchard;
        },
        {});
    add("two-level step from a swamp", 2, 1,
        [](HexMap& m) {
            // Without the swamp, the same two-level step has no finding.
            step(m, 2);
            m.at(2, 1).ground = Swamp;
        },
        {"level-step 0101/3"});
    // Sets the tileset lacks.
    add("hexside set the tileset lacks", 2, 1,
        [](HexMap& m) {
            edge(m, {1, 1}, SouthEast, 40);
        },
        {"unknown-set 0101/3"});
    // Zones.
    add("minefield in two parts", 5, 5,
        [](HexMap& m) { m.at(1, 1).zone[Minefield] = m.at(5, 5).zone[Minefield] = true; },
        {"zone-parts 0101"});
    add("minefield in one part", 5, 5,
        [](HexMap& m) { m.at(1, 1).zone[Minefield] = m.at(1, 2).zone[Minefield] = true; }, {});
    // The parts have two hexes and one. The smaller is named, 0505, even though the larger comes
    // first; in the case with equal parts it is 0101.
    add("minefield whose smaller part comes last", 5, 5,
        [](HexMap& m) {
            m.at(1, 1).zone[Minefield] = m.at(1, 2).zone[Minefield] = true;
            m.at(5, 5).zone[Minefield] = true;
        },
        {"zone-parts 0505"});
    add("setup areas behind water", 5, 5,
        [](HexMap& m) {
            setup_areas(m);
            // The water fills column 3 from top to bottom, so no way round it is left between the
            // areas.
            for (int row = 1; row <= 5; ++row)
                m.at(3, row).ground = Water;
        },
        {"setup-unreachable 0101"});
    add("setup areas joined by a road over water", 5, 5,
        [](HexMap& m) {
            setup_areas(m);
            for (int row = 1; row <= 5; ++row)
                m.at(3, row).ground = Water;
            // Row 3 crosses the water at 0303, and that single road is enough to join the areas.
            road_path(m, row_across(3, 1, 5), Road);
        },
        {});
    add("setup areas behind a wall of cliffs", 5, 5,
        [](HexMap& m) {
            setup_areas(m);
            cliff_wall(m, 0);
        },
        {"setup-unreachable 0101"});
    add("setup areas with a gap in the cliffs", 5, 5,
        [](HexMap& m) {
            setup_areas(m);
            cliff_wall(m, 4);
        },
        {});
    // Bridges and fords.
    add("bridge over no river", 4, 4, [](HexMap& m) { crossing(m, Bridge, Road); },
        {"bridge-no-water 0202/2"});
    add("bridge over a river", 4, 4,
        [](HexMap& m) {
            crossing(m, Bridge, Road);
            // The two river sides touch the bridged edge at its two ends, so the river runs on
            // under the bridge.
            edge(m, {2, 2}, North, SideRiver);
            edge(m, {3, 2}, South, SideRiver);
        },
        {});
    add("bridge that carries no road", 4, 4,
        [](HexMap& m) {
            crossing(m, Bridge, 0);
            // One river side at one end is water enough, so only the missing road is expected.
            edge(m, {2, 2}, North, SideRiver);
        },
        {"bridge-no-road 0202/2"});
    add("ford over a stream with a track", 4, 4,
        [](HexMap& m) {
            crossing(m, Ford, DirtTrack);
            edge(m, {3, 2}, NorthWest, SideStream);
        },
        {});
    add("ford that a river runs through", 4, 4,
        [](HexMap& m) {
            // The river is passed as the link to draw; it crosses the ford, but is no road or
            // track.
            crossing(m, Ford, River);
            edge(m, {3, 2}, NorthWest, SideStream);
        },
        {"bridge-no-road 0202/2"});
    return t;
}

} // namespace

// Sorted, so a case may list its findings in whatever order reads best.
QStringList CheckCase::expectedKeys() const {
    QStringList keys;
    for (const char* key : expected)
        keys << QString::fromLatin1(key);
    keys.sort();
    return keys;
}

// Sorts as expectedKeys() does, so lists from either function can be compared directly.
QStringList sorted_keys(std::initializer_list<const char*> keys) {
    QStringList out;
    for (const char* key : keys)
        out << QString::fromLatin1(key);
    out.sort();
    return out;
}

const std::vector<CheckCase>& check_cases() {
    // Built at the first call and kept until the program ends, so references to cases stay valid
    // between tests.
    static const std::vector<CheckCase> cases = make_cases();
    return cases;
}

} // namespace qor::test
