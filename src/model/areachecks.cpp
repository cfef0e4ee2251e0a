// SPDX-License-Identifier: MIT
#include "model/areachecks.h"

#include "model/checkcatalogue.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

namespace qor {

namespace {

/// Column-major index of a hex on the map.
std::size_t index_of(const HexMap& map, HexCoord h) {
    // Columns and rows count from 1: on a map 10 hexes high, column 3, row 4 has index 2 * 10 + 3
    // = 23.
    return std::size_t(h.col - 1) * map.map_height() + std::size_t(h.row - 1);
}

// The inverse of index_of(): with height 10, index 23 gives column 23 / 10 + 1 = 3 and row 23 % 10
// + 1 = 4.
HexCoord hex_of(const HexMap& map, std::size_t i) {
    return {int(i / map.map_height()) + 1, int(i % map.map_height()) + 1};
}

// Fills in what the area checks share; the callers set `a` and `b`, whose meaning depends on the
// check.
MapProblem area_problem(CheckId id, HexCoord hex, int set) {
    MapProblem p;
    p.check = id;
    p.severity = check_info(id).severity;
    p.subject = ProblemSubject::Zone;
    p.place = ProblemPlace::at(hex);
    p.set = set;
    return p;
}

} // namespace

// Floods each part of the zone from its first hex in map order, counting the parts and remembering
// the smallest.
std::vector<MapProblem> zone_part_problems(const CheckContext& c, int zone) {
    const HexMap& map = *c.map;
    const std::size_t n = std::size_t(map.map_width()) * map.map_height();
    std::vector<std::uint8_t> seen(n, 0);
    std::vector<HexCoord> queue;
    int parts = 0;
    int smallest = 0;
    HexCoord smallest_first;
    // Hexes in map order: the first hex met of each part is its first hex.
    std::size_t i = 0;
    for (int col = 1; col <= map.map_width(); ++col) {
        for (int row = 1; row <= map.map_height(); ++row, ++i) {
            if (seen[i] || !map.at(col, row).zone[zone])
                continue;
            ++parts;
            seen[i] = 1;
            queue.assign(1, HexCoord{col, row});
            // The queue grows while it is walked, so the loop goes by index and copies each hex:
            // push_back may move the elements and would leave iterators or references dangling.
            for (std::size_t q = 0; q < queue.size(); ++q) {
                const HexCoord h = queue[q];
                for (int s = 1; s <= kSides; ++s) {
                    const HexCoord nb = neighbour(h.col, h.row, s);
                    if (!map.contains(nb))
                        continue;
                    // A hex is marked when it is queued, not when it is visited. Otherwise two
                    // neighbours could both queue it, and the queue's length would no longer be
                    // the size of the part.
                    std::uint8_t& met = seen[index_of(map, nb)];
                    if (!met && map.at(nb).zone[zone]) {
                        met = 1;
                        queue.push_back(nb);
                    }
                }
            }
            // The strict comparison keeps the earlier part on a tie: sizes 5, 2, 2 report the
            // second part.
            if (parts == 1 || int(queue.size()) < smallest) {
                smallest = int(queue.size());
                smallest_first = {col, row};
            }
        }
    }
    if (parts < 2)
        return {};
    MapProblem p = area_problem(CheckId::ZoneParts, smallest_first, zone);
    p.a = parts;
    p.b = smallest;
    return {p};
}

std::vector<std::uint8_t> passable_hexes(const CheckContext& c) {
    const HexMap& map = *c.map;
    std::vector<std::uint8_t> out;
    out.reserve(std::size_t(map.map_width()) * map.map_height());
    // Column by column, the order that index_of() expects of the result.
    for (int col = 1; col <= map.map_width(); ++col)
        for (int row = 1; row <= map.map_height(); ++row)
            out.push_back(c.passable(map.at(col, row)) ? 1 : 0);
    return out;
}

std::uint8_t open_sides(const CheckContext& c, const std::vector<std::uint8_t>& passable,
                        HexCoord hex) {
    const HexMap& map = *c.map;
    const hexcell& h = map.at(hex);
    const bool here = passable[index_of(map, hex)] != 0;
    const int roads = c.road_sets();
    std::uint8_t bits = 0;
    for (int s = 1; s <= kSides; ++s) {
        const HexCoord nb = neighbour(hex.col, hex.row, s);
        if (!map.contains(nb))
            continue;
        const hexcell& o = map.at(nb);
        const int os = opposite_side(s);
        bool open = false;
        // Hexes number road sets from 1 and the terrain from 0, hence r - 1. A road on either hex
        // opens the side whatever the ground, hexside or step, so it is tried first.
        for (int r = 1; r <= roads && !open; ++r)
            open = !c.terrain->road(r - 1).river && (h.road(r, s) || o.road(r, os));
        if (!open && here && passable[index_of(map, nb)]) {
            const std::uint8_t set = map.hexsides().at(hex, s);
            // A set beyond the loaded hexsides counts as passable, and the order of the tests
            // keeps it from being looked up in the terrain.
            const bool side_passable = set == kNoHexside || set >= c.tiles->hexside_count() ||
                                       c.terrain->hexside(set).passable;
            const int step = std::abs(int(h.level) - int(o.level));
            open = side_passable && step <= c.step_limit(h, o);
        }
        if (open)
            bits |= std::uint8_t(1u << (s - 1));
    }
    return bits;
}

// Labels the connected parts that hold setup hexes, notes which parts each area touches, then
// reports the pairs of areas with no part in common. Expects `open` to agree from both hexes of a
// side, since each part is flooded from one hex only.
std::vector<MapProblem> setup_problems(const CheckContext& c,
                                       const std::vector<std::uint8_t>& open) {
    const HexMap& map = *c.map;
    std::vector<int> areas;
    for (int k = 0; k < c.zone_sets(); ++k)
        if (c.terrain->zone(k).setup)
            areas.push_back(k);
    if (areas.size() < 2)
        return {};

    // The parts of the map a unit can move through that hold a hex of a setup area, each
    // labelled whole from the first such hex, in map order.
    const std::size_t n = std::size_t(map.map_width()) * map.map_height();
    std::vector<int> label(n, -1);
    std::vector<HexCoord> queue;
    int labels = 0;
    // The value n, one past the last index, means that the area has no hex yet.
    std::vector<std::size_t> first(areas.size(), n);
    std::size_t i = 0;
    for (int col = 1; col <= map.map_width(); ++col) {
        for (int row = 1; row <= map.map_height(); ++row, ++i) {
            const hexcell& h = map.at(col, row);
            bool member = false;
            for (std::size_t a = 0; a < areas.size(); ++a) {
                if (!h.zone[areas[a]])
                    continue;
                member = true;
                if (first[a] == n)
                    first[a] = i;
            }
            // The first hex of each area is recorded above even when an earlier flood has already
            // labelled this hex.
            if (!member || label[i] >= 0)
                continue;
            label[i] = labels;
            queue.assign(1, HexCoord{col, row});
            for (std::size_t q = 0; q < queue.size(); ++q) {
                const HexCoord at = queue[q];
                const std::uint8_t sides = open[index_of(map, at)];
                for (int s = 1; s <= kSides; ++s) {
                    if (!(sides & (1u << (s - 1))))
                        continue;
                    // No bounds test is needed as long as `open` comes from open_sides() for this
                    // map, which sets bits only for neighbours on it. The flood also crosses hexes
                    // outside the setup areas.
                    const HexCoord nb = neighbour(at.col, at.row, s);
                    int& l = label[index_of(map, nb)];
                    if (l < 0) {
                        l = labels;
                        queue.push_back(nb);
                    }
                }
            }
            ++labels;
        }
    }
    // Which parts each area has a hex in.
    std::vector<std::vector<std::uint8_t>> reached(areas.size(),
                                                   std::vector<std::uint8_t>(std::size_t(labels)));
    // Every hex of a setup area has a label by now, so the index below is never -1.
    i = 0;
    for (int col = 1; col <= map.map_width(); ++col)
        for (int row = 1; row <= map.map_height(); ++row, ++i)
            for (std::size_t a = 0; a < areas.size(); ++a)
                if (map.at(col, row).zone[areas[a]])
                    reached[a][std::size_t(label[i])] = 1;

    std::vector<MapProblem> out;
    for (std::size_t a = 0; a < areas.size(); ++a) {
        for (std::size_t b = a + 1; b < areas.size(); ++b) {
            // An area without hexes shares no part with another and would be reported against
            // each, at an index off the map.
            if (first[a] == n || first[b] == n)
                continue;
            bool shared = false;
            // One common part is enough: areas in parts {0, 2} and {2} are joined, though part 0
            // is cut off from the second.
            for (int l = 0; l < labels && !shared; ++l)
                shared = reached[a][std::size_t(l)] && reached[b][std::size_t(l)];
            if (shared)
                continue;
            // `areas` is in ascending order, so areas[a] is the lower number. Three areas cut off
            // from one another give three problems.
            MapProblem p = area_problem(CheckId::SetupUnreachable, hex_of(map, first[a]), areas[a]);
            p.a = areas[b];
            out.push_back(p);
        }
    }
    return out;
}

} // namespace qor
