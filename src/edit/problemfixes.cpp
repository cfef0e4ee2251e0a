// SPDX-License-Identifier: MIT
#include "edit/problemfixes.h"

#include "tileset/tileset.h"

namespace qor {

namespace {

/// The first hexside set whose role is a cliff; -1 when there is none.
int cliff_set(const Tileset& tiles, const CheckTerrain& terrain) {
    for (int k = 0; k < tiles.hexside_count() && k < kMaxHexsideSets; ++k)
        if (terrain.hexside(k).role == HexsideRole::Cliff)
            return k;
    return -1;
}

// Both hexes must be on the map before either is read with map.at(). p.set counts from 0 here, so
// kRoadSets itself is already out of range.
bool valid_link(const MapProblem& p, const HexMap& map) {
    return p.place.kind == ProblemPlace::Kind::Edge && map.contains(p.place.hex) &&
           map.contains(p.other) && p.set >= 0 && p.set < kRoadSets;
}

} // namespace

QString fix_text(FixKind kind) {
    switch (kind) {
    case FixKind::AddLinkBack:
        return QStringLiteral("Add the Link Back");
    case FixKind::RemoveLink:
        return QStringLiteral("Remove the Link");
    case FixKind::MarkCliff:
        return QStringLiteral("Mark a Cliff");
    case FixKind::RemoveCliff:
        break;
    }
    return QStringLiteral("Remove the Cliff");
}

// Offers fixes without reading the road flags or the cliff again; fix_writes() tests those against
// the map when the fix is made, so an offered fix can still write nothing.
std::vector<FixKind> fixes_for(const MapProblem& p, const HexMap& map, const Tileset& tiles,
                               const CheckTerrain& terrain) {
    switch (p.check) {
    case CheckId::LinkOneSided:
        if (valid_link(p, map))
            return {FixKind::AddLinkBack, FixKind::RemoveLink};
        break;
    case CheckId::LevelStep:
        // The order of the tests matters: the hexside is read only once the edge's hex is known to
        // be on the map.
        if (p.place.kind == ProblemPlace::Kind::Edge && map.contains(p.place.hex) &&
            map.hexsides().at(p.place.hex, p.place.side) == kNoHexside &&
            cliff_set(tiles, terrain) >= 0)
            return {FixKind::MarkCliff};
        break;
    case CheckId::CliffFlat:
        if (p.place.kind == ProblemPlace::Kind::Edge && map.contains(p.place.hex))
            return {FixKind::RemoveCliff};
        break;
    default:
        break;
    }
    return {};
}

// Leaves the map as it is and returns what has to be written; the result is empty as soon as one
// of the conditions for `kind` fails.
FixWrites fix_writes(const MapProblem& p, FixKind kind, const HexMap& map, const Tileset& tiles,
                     const CheckTerrain& terrain) {
    FixWrites w;
    // Problems count road sets from 0, road() counts them from 1: p.set 0 is road set 1. The value
    // is used only after valid_link() has checked p.set.
    const int r = p.set + 1;
    const HexEdge edge{p.place.hex, p.place.side};
    switch (kind) {
    case FixKind::AddLinkBack:
        // This hex must still hold its link. Without that test, a link removed in the meantime
        // would be answered by a new one-sided link from the other hex.
        if (valid_link(p, map) && map.at(p.place.hex).road(r, p.place.side)) {
            // A copy, so `back` points into the copy and not into the map. The whole record is
            // handed over, so a second fix for the same hex has to be worked out after this one is
            // applied, or its record lacks this flag.
            hexcell other = map.at(p.other);
            bool& back = other.road(r, opposite_side(p.place.side));
            if (!back) {
                back = true;
                w.cells.push_back({p.other, other});
            }
        }
        break;
    case FixKind::RemoveLink:
        if (valid_link(p, map)) {
            hexcell here = map.at(p.place.hex);
            bool& link = here.road(r, p.place.side);
            // The link goes only while the other hex does not link back; taking one half of a link
            // that has both would make it one-sided.
            if (link && !map.at(p.other).road(r, opposite_side(p.place.side))) {
                link = false;
                w.cells.push_back({p.place.hex, here});
            }
        }
        break;
    case FixKind::MarkCliff: {
        const int cliff = cliff_set(tiles, terrain);
        // A negative index must be ruled out before the cast below, which would turn -1 into 255.
        // An edge that has been given a hexside since keeps it.
        if (cliff >= 0 && map.contains(edge.hex) &&
            map.hexsides().at(edge.hex, edge.side) == kNoHexside)
            w.edges.push_back({edge, std::uint8_t(cliff)});
        break;
    }
    case FixKind::RemoveCliff: {
        if (!map.contains(edge.hex))
            break;
        const std::uint8_t set = map.hexsides().at(edge.hex, edge.side);
        // The range test comes before the role is looked up, as the map may hold a set number that
        // the tileset does not have. A hexside of another role stays.
        if (set != kNoHexside && set < tiles.hexside_count() &&
            terrain.hexside(set).role == HexsideRole::Cliff)
            w.edges.push_back({edge, kNoHexside});
        break;
    }
    }
    return w;
}

} // namespace qor
