// SPDX-License-Identifier: MIT
#include "model/localchecks.h"

#include "model/checkcatalogue.h"

#include <algorithm>
#include <cstdlib>

namespace qor {

namespace {

MapProblem problem(CheckId id, ProblemPlace place, ProblemSubject subject, int set) {
    MapProblem p;
    p.check = id;
    p.severity = check_info(id).severity;
    p.subject = subject;
    p.place = place;
    p.set = set;
    return p;
}

bool on_border(const HexMap& map, HexCoord hex) {
    for (int s = 1; s <= kSides; ++s)
        if (!map.contains(neighbour(hex.col, hex.row, s)))
            return true;
    return false;
}

int road_degree(const hexcell& h, int r) {
    int degree = 0;
    for (int s = 1; s <= kSides; ++s)
        degree += h.road(r, s) ? 1 : 0;
    return degree;
}

bool has_road(const hexcell& h, int r) {
    return road_degree(h, r) > 0;
}

/// Flags of road sets the tileset lacks (loaded sets come first in the record).
void unknown_sets(const CheckContext& c, HexCoord y, const hexcell& h,
                  std::vector<MapProblem>& out) {
    const Tileset& t = *c.tiles;
    const ProblemPlace here = ProblemPlace::at(y);
    if (h.ground >= t.ground_count())
        out.push_back(problem(CheckId::UnknownSet, here, ProblemSubject::Ground, h.ground));
    if (h.feature != kNoFeature && h.feature >= t.feature_count())
        out.push_back(problem(CheckId::UnknownSet, here, ProblemSubject::Feature, h.feature));
    for (int k = c.zone_sets(); k < kZoneFlags; ++k) {
        if (h.zone[k]) {
            out.push_back(problem(CheckId::UnknownSet, here, ProblemSubject::Zone, k));
            break;
        }
    }
    for (int r = c.road_sets() + 1; r <= kRoadSets; ++r) {
        if (has_road(h, r)) {
            out.push_back(problem(CheckId::UnknownSet, here, ProblemSubject::Road, r - 1));
            break;
        }
    }
}

/// The hex is water or holds a building: a road may end on it or beside it.
bool road_goal(const CheckContext& c, const hexcell& h) {
    return c.is_water(h) || (h.feature != kNoFeature && c.terrain->feature(h.feature).building);
}

/// A road or river of set r that leaves the hex through one side only ends here. That is
/// fine on the map's border (it goes on off the map), and where the hex holds another set
/// of the same kind (a track that joins a road, a stream that joins a river). A road also
/// ends well in water or at a building, on its last hex or beside it (a landing, a farm's
/// yard); a river in water or on wet ground (it rises in a swamp), or at a river or stream
/// hexside on the hex's edges. Where a link of the set across one of the hex's sides goes
/// one way only (its own towards a hex without a link back, or a neighbour's towards it),
/// the road is broken there, not ended: that is the one-sided link's error alone.
void dead_ends(const CheckContext& c, HexCoord y, const hexcell& h, std::vector<MapProblem>& out) {
    const int roads = c.road_sets();
    bool looked_around = false;
    bool border = false, road_end = false, river_end = false;
    for (int r = 1; r <= roads; ++r) {
        if (road_degree(h, r) != 1)
            continue;
        if (!looked_around) {
            looked_around = true;
            border = on_border(*c.map, y);
            river_end = c.is_water(h) || c.terrain->ground(c.shown_ground(h)).wet;
            road_end = road_goal(c, h);
            for (int s = 1; s <= kSides && !road_end; ++s) {
                const HexCoord nb = neighbour(y.col, y.row, s);
                road_end = c.map->contains(nb) && road_goal(c, c.map->at(nb));
            }
        }
        const bool river = c.terrain->road(r - 1).river;
        if (border || (river ? river_end : road_end))
            continue;
        bool joins = false;
        for (int other = 1; other <= roads && !joins; ++other)
            joins = other != r && c.terrain->road(other - 1).river == river && has_road(h, other);
        for (int s = 1; s <= kSides && river && !joins; ++s)
            joins = c.edge_role(y, s) == HexsideRole::River;
        for (int s = 1; s <= kSides && !joins; ++s) {
            const HexCoord nb = neighbour(y.col, y.row, s);
            joins = c.map->contains(nb) && h.road(r, s) != c.map->at(nb).road(r, opposite_side(s));
        }
        if (joins)
            continue;
        MapProblem p =
            problem(CheckId::LinkDeadEnd, ProblemPlace::at(y), ProblemSubject::Road, r - 1);
        for (int s = 1; s <= kSides; ++s)
            if (h.road(r, s))
                p.a = s; // the side the road comes in by
        out.push_back(p);
    }
}

void feature_checks(const CheckContext& c, HexCoord y, const hexcell& h,
                    std::vector<MapProblem>& out) {
    if (h.feature == kNoFeature || h.feature >= c.tiles->feature_count())
        return;
    const ProblemPlace here = ProblemPlace::at(y);
    if (c.under_water(h) && !c.water.underwater_features)
        out.push_back(problem(CheckId::HiddenUnderWater, here, ProblemSubject::Feature, h.feature));
    const int ground = c.dry_ground(h);
    if (c.terrain->ground(ground).water) {
        MapProblem p = problem(CheckId::FeatureOnWater, here, ProblemSubject::Feature, h.feature);
        p.a = ground;
        out.push_back(p);
    }
    const std::vector<PairRule>& rules = c.terrain->rules;
    for (std::size_t i = 0; i < rules.size(); ++i) {
        const PairRule& rule = rules[i];
        if (std::find(rule.features.begin(), rule.features.end(), h.feature) ==
                rule.features.end() ||
            std::find(rule.grounds.begin(), rule.grounds.end(), ground) == rule.grounds.end())
            continue;
        MapProblem p = problem(CheckId::TilesetRule, here, ProblemSubject::Feature, int(i));
        p.severity = rule.severity;
        p.a = ground;
        p.b = h.feature;
        out.push_back(p);
    }
}

void check_hex(const CheckContext& c, HexCoord y, std::vector<MapProblem>& out) {
    const hexcell& h = c.map->at(y);
    unknown_sets(c, y, h, out);
    dead_ends(c, y, h, out);
    feature_checks(c, y, h, out);
}

/// Links across the edge in set r that the hex across does not return.
void one_sided(const CheckContext& c, HexCoord y, int s, HexCoord b, std::vector<MapProblem>& out) {
    const hexcell& hy = c.map->at(y);
    const hexcell& hb = c.map->at(b);
    const int os = opposite_side(s);
    for (int r = 1; r <= c.road_sets(); ++r) {
        const bool from_y = hy.road(r, s);
        const bool from_b = hb.road(r, os);
        if (from_y == from_b)
            continue;
        MapProblem p = from_y ? problem(CheckId::LinkOneSided, ProblemPlace::edge(y, s),
                                        ProblemSubject::Road, r - 1)
                              : problem(CheckId::LinkOneSided, ProblemPlace::edge(b, os),
                                        ProblemSubject::Road, r - 1);
        p.other = from_y ? b : y;
        out.push_back(p);
    }
}

/// Steps too steep without a cliff or crest, and cliffs between hexes of one level.
void level_checks(const CheckContext& c, HexCoord y, int s, HexCoord b, HexsideRole role, int set,
                  std::vector<MapProblem>& out) {
    const hexcell& hy = c.map->at(y);
    const hexcell& hb = c.map->at(b);
    if (role == HexsideRole::Cliff && hy.level == hb.level) {
        MapProblem p =
            problem(CheckId::CliffFlat, ProblemPlace::edge(y, s), ProblemSubject::Hexside, set);
        p.other = b;
        p.a = int(hy.level) - kLevelZero;
        out.push_back(p);
    }
    const int step = std::abs(int(hy.level) - int(hb.level));
    const int limit = c.step_limit(hy, hb);
    if (step <= limit || role == HexsideRole::Cliff || role == HexsideRole::Crest)
        return;
    // Told from the higher hex: "drops 3 levels to 0508".
    const bool y_high = hy.level > hb.level;
    MapProblem p =
        problem(CheckId::LevelStep,
                y_high ? ProblemPlace::edge(y, s) : ProblemPlace::edge(b, opposite_side(s)),
                ProblemSubject::Hexside, set);
    p.other = y_high ? b : y;
    p.a = step;
    p.b = limit;
    out.push_back(p);
}

/// A bridge or a ford stands where a river or stream runs along the hexsides: at least one
/// of the four edges that meet its edge at its two corners holds a river-like hexside. Seen
/// from hex y with the edge on side s and hex b across it, those are sides s - 1 and s + 1
/// of y and sides s + 2 and s + 4 of b:
///
///     s+4 \    b    / s+2
///          \_______/
///          /   s   \     the edge: side s of y
///     s-1 /    y    \ s+1
///
/// And it carries a road: a road set (not a river) leaves either hex through the edge.
void crossing_checks(const CheckContext& c, HexCoord y, int s, HexCoord b, HexsideRole role,
                     int set, std::vector<MapProblem>& out) {
    const bool water = c.edge_role(y, wrap_side(s - 1)) == HexsideRole::River ||
                       c.edge_role(y, wrap_side(s + 1)) == HexsideRole::River ||
                       c.edge_role(b, wrap_side(s + 2)) == HexsideRole::River ||
                       c.edge_role(b, wrap_side(s + 4)) == HexsideRole::River;
    const hexcell& hy = c.map->at(y);
    const bool b_on = c.map->contains(b);
    bool road = false;
    for (int r = 1; r <= c.road_sets() && !road; ++r)
        road = !c.terrain->road(r - 1).river &&
               (hy.road(r, s) || (b_on && c.map->at(b).road(r, opposite_side(s))));
    MapProblem p =
        problem(CheckId::BridgeNoWater, ProblemPlace::edge(y, s), ProblemSubject::Hexside, set);
    p.other = b;
    p.a = int(role);
    if (!water)
        out.push_back(p);
    if (!road) {
        p.check = CheckId::BridgeNoRoad;
        p.severity = check_info(p.check).severity;
        out.push_back(p);
    }
}

void check_edge(const CheckContext& c, HexCoord y, int s, std::vector<MapProblem>& out) {
    const HexCoord b = neighbour(y.col, y.row, s);
    const bool b_on = c.map->contains(b);
    const std::uint8_t set = c.map->hexsides().at(y, s);
    const bool known = set != kNoHexside && set < c.tiles->hexside_count();
    if (set != kNoHexside && !known) {
        MapProblem p =
            problem(CheckId::UnknownSet, ProblemPlace::edge(y, s), ProblemSubject::Hexside, set);
        p.other = b;
        out.push_back(p);
    }
    const HexsideRole role = known ? c.terrain->hexside(set).role : HexsideRole::None;
    if (b_on) {
        one_sided(c, y, s, b, out);
        level_checks(c, y, s, b, role, set == kNoHexside ? -1 : set, out);
    }
    if (!known)
        return;
    if (!c.water.underwater_roads && c.under_water(c.map->at(y)) &&
        (!b_on || c.under_water(c.map->at(b)))) {
        MapProblem p = problem(CheckId::HiddenUnderWater, ProblemPlace::edge(y, s),
                               ProblemSubject::Hexside, set);
        p.other = b;
        out.push_back(p);
    }
    if (role == HexsideRole::Bridge || role == HexsideRole::Ford)
        crossing_checks(c, y, s, b, role, set, out);
}

} // namespace

void check_owned(const CheckContext& c, HexCoord owner, std::vector<MapProblem>& out) {
    check_hex(c, owner, out);
    const HexsideMap& edges = c.map->hexsides();
    for (int s = 1; s <= kSides; ++s)
        if (s <= 3 || edges.written_form(owner, s) == HexEdge{owner, s})
            check_edge(c, owner, s, out);
}

HexCoord problem_owner(const HexMap& map, const MapProblem& p) {
    if (p.place.kind == ProblemPlace::Kind::Edge)
        return map.hexsides().written_form(p.place.hex, p.place.side).hex;
    return p.place.hex;
}

} // namespace qor
