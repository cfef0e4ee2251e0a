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
    return std::size_t(h.col - 1) * map.map_height() + std::size_t(h.row - 1);
}

HexCoord hex_of(const HexMap& map, std::size_t i) {
    return {int(i / map.map_height()) + 1, int(i % map.map_height()) + 1};
}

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

std::vector<MapProblem> zone_part_problems(const CheckContext& c, int zone) {
    const HexMap& map = *c.map;
    const std::size_t n = std::size_t(map.map_width()) * map.map_height();
    std::vector<std::uint8_t> seen(n, 0);
    std::vector<std::size_t> queue;
    int parts = 0;
    int smallest = 0;
    std::size_t smallest_first = 0;
    // Hexes in map order: the first hex met of each part is its first hex.
    for (std::size_t start = 0; start < n; ++start) {
        if (seen[start] || !map.at(hex_of(map, start)).zone[zone])
            continue;
        ++parts;
        seen[start] = 1;
        queue.assign(1, start);
        for (std::size_t q = 0; q < queue.size(); ++q) {
            const HexCoord h = hex_of(map, queue[q]);
            for (int s = 1; s <= kSides; ++s) {
                const HexCoord nb = neighbour(h.col, h.row, s);
                if (!map.contains(nb))
                    continue;
                const std::size_t j = index_of(map, nb);
                if (!seen[j] && map.at(nb).zone[zone]) {
                    seen[j] = 1;
                    queue.push_back(j);
                }
            }
        }
        if (parts == 1 || int(queue.size()) < smallest) {
            smallest = int(queue.size());
            smallest_first = start;
        }
    }
    if (parts < 2)
        return {};
    MapProblem p = area_problem(CheckId::ZoneParts, hex_of(map, smallest_first), zone);
    p.a = parts;
    p.b = smallest;
    return {p};
}

std::vector<std::uint8_t> passable_hexes(const CheckContext& c) {
    const HexMap& map = *c.map;
    std::vector<std::uint8_t> out;
    out.reserve(std::size_t(map.map_width()) * map.map_height());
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
        for (int r = 1; r <= roads && !open; ++r)
            open = !c.terrain->road(r - 1).river && (h.road(r, s) || o.road(r, os));
        if (!open && here && passable[index_of(map, nb)]) {
            const std::uint8_t set = map.hexsides().at(hex, s);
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

std::vector<MapProblem> setup_problems(const CheckContext& c,
                                       const std::vector<std::uint8_t>& open) {
    const HexMap& map = *c.map;
    std::vector<int> areas;
    for (int k = 0; k < c.zone_sets(); ++k)
        if (c.terrain->zone(k).setup)
            areas.push_back(k);
    if (areas.size() < 2)
        return {};

    // Each area's parts of the map that a unit can move through: the labels of the
    // open-side components its hexes lie in.
    const std::size_t n = std::size_t(map.map_width()) * map.map_height();
    std::vector<int> label(n, -1);
    std::vector<std::size_t> queue;
    std::vector<std::vector<int>> reached(areas.size());
    std::vector<std::size_t> first(areas.size(), n);
    int next_label = 0;
    for (std::size_t start = 0; start < n; ++start) {
        const hexcell& h = map.at(hex_of(map, start));
        bool member = false;
        for (const int k : areas)
            member = member || h.zone[k];
        if (!member)
            continue;
        if (label[start] < 0) {
            // A new component, labelled whole from this hex.
            label[start] = next_label;
            queue.assign(1, start);
            for (std::size_t q = 0; q < queue.size(); ++q) {
                const HexCoord at = hex_of(map, queue[q]);
                for (int s = 1; s <= kSides; ++s) {
                    if (!(open[queue[q]] & (1u << (s - 1))))
                        continue;
                    const std::size_t j = index_of(map, neighbour(at.col, at.row, s));
                    if (label[j] < 0) {
                        label[j] = next_label;
                        queue.push_back(j);
                    }
                }
            }
            ++next_label;
        }
        for (std::size_t a = 0; a < areas.size(); ++a) {
            if (!h.zone[areas[a]])
                continue;
            if (first[a] == n)
                first[a] = start;
            if (reached[a].empty() || reached[a].back() != label[start])
                reached[a].push_back(label[start]);
        }
    }
    for (std::vector<int>& labels : reached) {
        std::sort(labels.begin(), labels.end());
        labels.erase(std::unique(labels.begin(), labels.end()), labels.end());
    }

    std::vector<MapProblem> out;
    for (std::size_t a = 0; a < areas.size(); ++a) {
        for (std::size_t b = a + 1; b < areas.size(); ++b) {
            if (first[a] == n || first[b] == n)
                continue;
            std::vector<int> shared;
            std::set_intersection(reached[a].begin(), reached[a].end(), reached[b].begin(),
                                  reached[b].end(), std::back_inserter(shared));
            if (!shared.empty())
                continue;
            MapProblem p = area_problem(CheckId::SetupUnreachable, hex_of(map, first[a]), areas[a]);
            p.a = areas[b];
            out.push_back(p);
        }
    }
    return out;
}

} // namespace qor
