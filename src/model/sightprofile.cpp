// SPDX-License-Identifier: MIT
#include "model/sightprofile.h"

namespace qor {

namespace {

/// Collects the cells and hexside obstacles along the line, in the order of the walk.
class ProfileBuilder {
public:
    // Holds references only: the terrain and the profile must outlive the builder, which appends
    // straight to the profile's lists.
    ProfileBuilder(const SightTerrain& terrain, SightProfile& profile)
        : terrain_(terrain), profile_(profile) {}

    bool cell(HexCoord hex, LinePosition in, LinePosition out) {
        add_cell(hex, in.value(), out.value(), false);
        return true;
    }

    // The line meets this edge in a single point, so both ends of the entry are the same position.
    bool crossing(HexCoord hex, int side, LinePosition at) {
        add_edge(hex, side, at.value(), at.value());
        return true;
    }

    // Adds the edge the line runs along, if any, then the contacts of side 0 and those of side 1.
    // A cell touched at a single point is dropped, while an edge touched at a point is kept; cells
    // from here are marked as beside the line.
    bool junction(const SightJunction& j) {
        if (j.along)
            add_edge(j.along_hex, j.along_side, j.begin.value(), j.end.value());
        for (int s = 0; s < 2; ++s)
            for (int i = 0; i < j.counts[std::size_t(s)]; ++i) {
                const SightContact& c = j.sides[std::size_t(s)][std::size_t(i)];
                if (c.kind == SightContact::Edge)
                    add_edge(c.hex, c.side, c.from.value(), c.to.value());
                else if (c.to.value() > c.from.value())
                    add_cell(c.hex, c.from.value(), c.to.value(), true);
            }
        return true;
    }

private:
    void add_cell(HexCoord hex, double from, double to, bool beside) {
        ProfileCell cell;
        cell.hex = hex;
        cell.from = from;
        cell.to = to;
        cell.beside = beside;
        // A cell off the map is still listed, with level and top left at their defaults, and the
        // terrain is not asked about it.
        cell.on_map = terrain_.contains(hex);
        if (cell.on_map) {
            cell.level = terrain_.level(hex);
            cell.top = terrain_.top(hex);
        }
        profile_.cells.push_back(cell);
    }

    void add_edge(HexCoord hex, int side, double from, double to) {
        // An edge with no obstacle on it gets no entry.
        const int top = terrain_.edge_top(hex, side);
        if (top != SightTerrain::kNone)
            profile_.edges.push_back({hex, side, from, to, top});
    }

    const SightTerrain& terrain_;
    SightProfile& profile_;
};

} // namespace

SightProfile sight_profile(const SightTerrain& terrain, HexCoord observer, HexCoord target,
                           const SightOptions& options) {
    SightProfile profile;
    profile.observer = observer;
    profile.target = target;
    ProfileBuilder builder(terrain, profile);
    // The walk fills the cells and edges through the builder; the result comes from a separate
    // call, so `options` affects only the result and not what is listed.
    walk_sight_line(observer, target, builder);
    profile.result = line_of_sight(terrain, observer, target, options);
    return profile;
}

} // namespace qor
