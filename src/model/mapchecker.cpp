// SPDX-License-Identifier: MIT
#include "model/mapchecker.h"

#include "model/areachecks.h"
#include "model/localchecks.h"
#include "model/maploadwarnings.h"

#include <algorithm>

namespace qor {

// Keeps a map's problems in separate stores (by hex, by zone set, for setup areas, and from
// reading the map) so that an edit renews only what it can affect. A full check fills the stores
// along with per-hex zone bits, passability and open sides. A recheck compares those held values
// with the map to decide which stores to renew, so a full check has to come first. Listing and
// counting check nothing again; they filter the stores by the switches.
std::uint16_t MapChecker::zoneBits(const hexcell& h) const {
    std::uint16_t bits = 0;
    for (int k = 0; k < kZoneFlags; ++k)
        if (h.zone[k])
            bits |= std::uint16_t(1u << k);
    return bits;
}

// Returns true the first time a hex is met in the current round. Raising round_ makes all earlier
// stamps stale at once, so the vectors need no clearing between rechecks.
bool MapChecker::mark(std::vector<std::uint32_t>& stamps, HexCoord h) const {
    std::uint32_t& stamp = stamps[index(h)];
    if (stamp == round_)
        return false;
    stamp = round_;
    return true;
}

void MapChecker::checkAll(const CheckContext& c) {
    const HexMap& map = *c.map;
    width_ = map.map_width();
    height_ = map.map_height();
    const std::size_t n = std::size_t(width_) * height_;
    local_.assign(n, {});
    zones_.assign(n, 0);
    owner_marks_.assign(n, 0);
    place_marks_.assign(n, 0);
    round_ = 0;

    std::vector<MapProblem> found;
    for (int col = 1; col <= width_; ++col) {
        for (int row = 1; row <= height_; ++row) {
            const HexCoord y{col, row};
            check_owned(c, y, found);
            zones_[index(y)] = zoneBits(map.at(y));
        }
    }
    // Filed by where the problem stands, which may not be the hex that owns it: a steep step on an
    // edge owned by one hex is placed at the higher hex across it.
    for (const MapProblem& p : found)
        local_[index(p.place.hex)].push_back(p);
    for (std::vector<MapProblem>& list : local_)
        if (list.size() > 1)
            std::sort(list.begin(), list.end(), problem_less);

    // Sets from zone_sets() up get an empty list, which clears results left from an earlier check.
    for (int k = 1; k < kZoneFlags; ++k)
        zone_parts_[std::size_t(k)] =
            k < c.zone_sets() ? zone_part_problems(c, k) : std::vector<MapProblem>{};
    // The order matters: open_sides() reads passable_, and setup_problems() reads open_.
    passable_ = passable_hexes(c);
    open_.assign(n, 0);
    for (int col = 1; col <= width_; ++col)
        for (int row = 1; row <= height_; ++row)
            open_[index({col, row})] = open_sides(c, passable_, {col, row});
    setup_ = setup_problems(c, open_);
}

// `changed` must name every hex whose record or edges changed. Only a new map size leads to a full
// check here; after a change of tileset or water settings the caller needs checkAll(), as hexes
// far from the change keep their old results.
void MapChecker::recheck(const CheckContext& c, const std::vector<HexCoord>& changed) {
    const HexMap& map = *c.map;
    if (map.map_width() != width_ || map.map_height() != height_) {
        checkAll(c);
        return;
    }
    ++round_;
    // The owners to check again: the changed hexes and their neighbours.
    std::vector<HexCoord> owners;
    for (const HexCoord& h : changed) {
        if (!map.contains(h))
            continue;
        if (mark(owner_marks_, h))
            owners.push_back(h);
        for (int s = 1; s <= kSides; ++s) {
            const HexCoord nb = neighbour(h.col, h.row, s);
            if (map.contains(nb) && mark(owner_marks_, nb))
                owners.push_back(nb);
        }
    }
    // Their problems stand at them or at a neighbour across one of their edges.
    const auto owned_now = [&](const MapProblem& p) {
        // A list may also hold problems owned by hexes outside this round; those are not found
        // again below, so they must stay.
        return owner_marks_[index(problem_owner(map, p))] == round_;
    };
    std::vector<HexCoord> places;
    for (const HexCoord& y : owners) {
        if (mark(place_marks_, y))
            places.push_back(y);
        for (int s = 1; s <= kSides; ++s) {
            const HexCoord nb = neighbour(y.col, y.row, s);
            if (map.contains(nb) && mark(place_marks_, nb))
                places.push_back(nb);
        }
    }
    // Erasing comes before the new problems are added, since those have the same owners and would
    // be erased too.
    for (const HexCoord& z : places)
        std::erase_if(local_[index(z)], owned_now);
    std::vector<MapProblem> found;
    for (const HexCoord& y : owners)
        check_owned(c, y, found);
    for (const MapProblem& p : found)
        local_[index(p.place.hex)].push_back(p);
    for (const HexCoord& z : places) {
        std::vector<MapProblem>& list = local_[index(z)];
        if (list.size() > 1)
            std::sort(list.begin(), list.end(), problem_less);
    }

    // Zones whose members changed lose or gain parts; setup areas follow their members
    // and every side that opened or closed.
    std::uint16_t zones_changed = 0;
    bool setup_dirty = false;
    for (const HexCoord& h : changed) {
        if (!map.contains(h))
            continue;
        const std::size_t i = index(h);
        const std::uint16_t bits = zoneBits(map.at(h));
        // XOR leaves the sets that differ: 0110 before and 0011 now give 0101, sets 0 and 2.
        // Because zones_ is updated at once, a hex listed twice adds nothing the second time.
        zones_changed |= std::uint16_t(bits ^ zones_[i]);
        zones_[i] = bits;
        passable_[i] = c.passable(map.at(h)) ? 1 : 0;
    }
    for (int k = 1; k < c.zone_sets(); ++k) {
        if (!(zones_changed & (1u << k)))
            continue;
        zone_parts_[std::size_t(k)] = zone_part_problems(c, k);
        setup_dirty = setup_dirty || c.terrain->zone(k).setup;
    }
    // Runs after passable_ is up to date for all changed hexes, and covers their neighbours too,
    // whose sides may open or close with them.
    for (const HexCoord& y : owners) {
        const std::uint8_t bits = open_sides(c, passable_, y);
        std::uint8_t& held = open_[index(y)];
        setup_dirty = setup_dirty || bits != held;
        held = bits;
    }
    if (setup_dirty)
        setup_ = setup_problems(c, open_);
}

// Replaces the problems from reading the map, one for each kind with dropped entries, with the
// count in `a`. They have no place on the map, and neither checkAll() nor recheck() touches them.
void MapChecker::setReadProblems(const MapLoadWarnings& warnings) {
    read_.clear();
    const std::pair<ProblemSubject, int> dropped[] = {
        {ProblemSubject::Ground, warnings.dropped_grounds},
        {ProblemSubject::Feature, warnings.dropped_features},
        {ProblemSubject::Zone, warnings.dropped_zones},
        {ProblemSubject::Road, warnings.dropped_roads},
    };
    for (const auto& [subject, hexes] : dropped) {
        if (hexes <= 0)
            continue;
        MapProblem p;
        p.check = CheckId::UnknownSet;
        p.severity = check_info(p.check).severity;
        p.subject = subject;
        p.a = hexes;
        read_.push_back(p);
    }
}

std::vector<MapProblem> MapChecker::problems(const CheckSwitches& on) const {
    const auto wanted = [&on](const MapProblem& p) { return on.isOn(p.check); };
    std::vector<MapProblem> area;
    for (const std::vector<MapProblem>& list : zone_parts_)
        std::copy_if(list.begin(), list.end(), std::back_inserter(area), wanted);
    std::copy_if(setup_.begin(), setup_.end(), std::back_inserter(area), wanted);
    // std::merge below needs both ranges sorted by problem_less, and the zone and setup lists were
    // simply joined.
    std::sort(area.begin(), area.end(), problem_less);

    // The lists by hex are in map order already: one merge with the few area problems.
    std::vector<MapProblem> hexes;
    for (const std::vector<MapProblem>& list : local_)
        std::copy_if(list.begin(), list.end(), std::back_inserter(hexes), wanted);
    std::vector<MapProblem> out;
    out.reserve(read_.size() + hexes.size() + area.size());
    std::copy_if(read_.begin(), read_.end(), std::back_inserter(out), wanted);
    std::merge(hexes.begin(), hexes.end(), area.begin(), area.end(), std::back_inserter(out),
               problem_less);
    return out;
}

// Counts by severity, whose value is the index. It goes through the same stores with the same
// switches as problems(), so the three numbers add up to the length of that list.
std::array<int, 3> MapChecker::counts(const CheckSwitches& on) const {
    std::array<int, 3> n{};
    const auto add = [&](const std::vector<MapProblem>& list) {
        for (const MapProblem& p : list)
            if (on.isOn(p.check))
                ++n[std::size_t(p.severity)];
    };
    for (const std::vector<MapProblem>& list : local_)
        add(list);
    for (const std::vector<MapProblem>& list : zone_parts_)
        add(list);
    add(setup_);
    add(read_);
    return n;
}

} // namespace qor
