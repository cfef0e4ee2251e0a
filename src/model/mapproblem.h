// SPDX-License-Identifier: MIT
#pragma once

#include "model/hexsides.h"

#include <cstdint>

namespace qor {

/// How bad a problem is: an error breaks the map (a link with no way back, a set the
/// tileset lacks), a warning is most likely a mistake, a note is worth a look.
enum class Severity : std::uint8_t { Error, Warning, Note };

/// The built-in checks, in the order they are listed. Their identifiers, severities
/// and titles are in check_info().
enum class CheckId : std::uint8_t {
    LinkOneSided,
    LinkDeadEnd,
    LevelStep,
    CliffFlat,
    HiddenUnderWater,
    FeatureOnWater,
    UnknownSet,
    ZoneParts,
    SetupUnreachable,
    BridgeNoWater,
    BridgeNoRoad,
    TilesetRule,
};
inline constexpr int kCheckCount = int(CheckId::TilesetRule) + 1;

/// Where a problem is: the whole map, one hex, or one edge as a hex of the map sees it
/// (that hex and its side, 1..6).
struct ProblemPlace {
    enum class Kind : std::uint8_t { Map, Hex, Edge };
    Kind kind = Kind::Map;
    HexCoord hex;
    int side = 0; ///< Edge only

    static ProblemPlace map() { return {}; }
    static ProblemPlace at(HexCoord hex) { return {Kind::Hex, hex, 0}; }
    static ProblemPlace edge(HexCoord hex, int side) { return {Kind::Edge, hex, side}; }

    friend bool operator==(const ProblemPlace&, const ProblemPlace&) = default;
};

/// What a problem concerns, where one check finds several kinds of thing.
enum class ProblemSubject : std::uint8_t {
    None,
    Ground,
    Feature,
    Zone,
    Road,
    Hexside,
};

/// One problem found on a map: which check found it, how bad it is, where, and the
/// facts its message and its fixes are made of. The message is written only when it is
/// asked for (problem_text()), so a map with many problems is checked quickly.
///
///  - `other`: the hex across the edge (edge problems), or none (0, 0).
///  - `set`: the road, hexside, zone, feature or ground set concerned, or the index of
///    the tileset's rule (TilesetRule); -1 none.
///  - `a`, `b`, `c`: numbers of the message (levels, counts, a second zone), as each check
///    says.
struct MapProblem {
    CheckId check = CheckId::LinkOneSided;
    Severity severity = Severity::Error;
    ProblemSubject subject = ProblemSubject::None;
    ProblemPlace place;
    HexCoord other;
    int set = -1;
    int a = 0;
    int b = 0;
    int c = 0;

    friend bool operator==(const MapProblem&, const MapProblem&) = default;
};

/// The order of the problem list: by place (the map first, then hexes by column and row,
/// a hex before its edges, edges by side), then by check, then by the rest.
bool problem_less(const MapProblem& x, const MapProblem& y);

} // namespace qor
