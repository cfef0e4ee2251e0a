// SPDX-License-Identifier: MIT
#pragma once

#include "model/hexmap.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// Small maps for the map checks, each built to show one problem or its absence, on the
// default tileset's sets. The core test checks them in memory, the command-line test
// writes them to files and runs `qor --check` over them.
namespace qor::test {

/// Set indices of the default tileset (road sets as the hex record's flags, 1..10).
namespace dt {
inline constexpr int Clear = 0, Water = 2, Sand = 4, Swamp = 5, Fields = 9;
inline constexpr int Rubble = 0, LightWoods = 1, LightBuilding = 3, Orchard = 8;
inline constexpr int BlueArea = 5, RedArea = 6, Minefield = 7;
inline constexpr int River = 1, Road = 2, DirtTrack = 3, Stream = 5;
inline constexpr int StoneWall = 0, Cliff = 4, Crest = 5, SideStream = 6, SideRiver = 7, Bridge = 8,
                     Ford = 9;
} // namespace dt

/// One map and what the check must find on it.
struct CheckCase {
    const char* name;
    int width = 5;
    int height = 5;
    std::function<void(HexMap&)> build;
    /// Each expected problem as "CHECK-ID CCRR" for a hex or "CHECK-ID CCRR/S" for side S
    /// of that hex; sorted by the test.
    std::vector<const char*> expected;
    int water_level = 0;

    /// The expected problems, sorted.
    QStringList expectedKeys() const;
};

/// `keys` as a sorted list.
QStringList sorted_keys(std::initializer_list<const char*> keys);

/// The table of cases, level 0 Clear maps without anything else unless a case says so.
const std::vector<CheckCase>& check_cases();

/// A map of width by height Clear hexes at level 0, without zones (the base zone too).
HexMap plain_map(int width, int height);
/// Links the neighbouring hexes a and b with road flag r (1..10) both ways.
void link(HexMap& map, HexCoord a, HexCoord b, int r);
/// Links every pair of consecutive hexes of `path`.
void road_path(HexMap& map, const std::vector<HexCoord>& path, int r);

} // namespace qor::test
