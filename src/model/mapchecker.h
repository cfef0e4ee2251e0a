// SPDX-License-Identifier: MIT
#pragma once

#include "model/checkcatalogue.h"
#include "model/checkcontext.h"
#include "model/mapproblem.h"

#include <array>
#include <cstdint>
#include <vector>

namespace qor {

struct MapLoadWarnings;

/// The problems of one map, found by every built-in check, and kept up to date as the map
/// changes.
///
/// checkAll() checks the whole map. recheck() takes the hexes that changed (their
/// records, or the hexsides on their edges: a changed edge lists both its hexes, as the
/// edit layer announces it) and finds again only what they can change: the problems
/// owned by those hexes and their neighbours (see localchecks.h); a zone's parts when a
/// hex joined or left it; the setup areas when a hex joined or left one, or a side
/// around the hexes opened or closed to movement. The result is always what checkAll()
/// would find on the map as it stands.
///
/// Problems that come from reading the file (sets the tileset lacks, which the reader
/// left out) cannot be found on the map: setReadProblems() keeps them until they are
/// cleared. Every check runs; problems() leaves out those switched off.
class MapChecker {
public:
    /// Checks the whole map of `c` afresh.
    void checkAll(const CheckContext& c);
    /// After the hexes `changed` of the map of `c` changed, finds again what they can
    /// change. The map must have the size it had at checkAll(). Hexes off the map are
    /// passed over.
    void recheck(const CheckContext& c, const std::vector<HexCoord>& changed);

    /// The problems of reading the map file: one for each kind of set the reader left
    /// out (grounds, features, zones, roads), with `a` the number of hexes.
    void setReadProblems(const MapLoadWarnings& warnings);
    void clearReadProblems() { read_.clear(); }

    /// Every problem of the checks switched on, in problem_less() order.
    std::vector<MapProblem> problems(const CheckSwitches& on = {}) const;
    /// Number of problems of each severity (error, warning, note) among those.
    std::array<int, 3> counts(const CheckSwitches& on = {}) const;

private:
    std::size_t index(HexCoord h) const { return std::size_t(h.col - 1) * height_ + (h.row - 1); }
    std::uint16_t zoneBits(const hexcell& h) const;
    /// Marks `h` in the current round; false when it was marked already.
    bool mark(std::vector<std::uint32_t>& stamps, HexCoord h) const;

    int width_ = 0;
    int height_ = 0;
    /// The problems found by check_owned(), by the index of the hex they are placed at,
    /// each list in problem_less() order.
    std::vector<std::vector<MapProblem>> local_;
    std::array<std::vector<MapProblem>, kZoneFlags> zone_parts_;
    std::vector<MapProblem> setup_;
    std::vector<MapProblem> read_;
    // What the area checks were last found from, by hex index.
    std::vector<std::uint16_t> zones_;
    std::vector<std::uint8_t> passable_;
    std::vector<std::uint8_t> open_;
    // Marks of the hexes met in one recheck.
    std::vector<std::uint32_t> owner_marks_;
    std::vector<std::uint32_t> place_marks_;
    std::uint32_t round_ = 0;
};

} // namespace qor
