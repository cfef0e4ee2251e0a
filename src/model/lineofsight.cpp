// SPDX-License-Identifier: MIT
#include "model/lineofsight.h"

#include <optional>

namespace qor {

namespace {

/// The hex a line is walked from: the lower column, then the lower row. Both
/// directions of a pair walk the same line from the same end.
bool walks_first(HexCoord a, HexCoord b) {
    return a.col != b.col ? a.col < b.col : a.row < b.row;
}

/// The line's height along the walk: h(t) = h0 + t * dh, in hundredths of a level.
struct LineHeights {
    std::int64_t h0 = 0;
    std::int64_t dh = 0;

    /// h(t) <= top, exactly: top - h0 >= t * dh with t = num / den and den > 0.
    bool at_or_below(LinePosition t, int top) const {
        return (std::int64_t(top) - h0) * t.den >= t.num * dh;
    }
    bool level_with(LinePosition t, int top) const {
        return (std::int64_t(top) - h0) * t.den == t.num * dh;
    }
    /// Where the line is lowest between a and b (a before b): it changes evenly.
    LinePosition lowest(LinePosition a, LinePosition b) const { return dh >= 0 ? a : b; }
    double at(LinePosition t) const { return double(h0) + t.value() * double(dh); }
};

/// What blocks the line at one place along it.
struct Found {
    LinePosition from; ///< along the walk
    LinePosition to;
    bool between = false;
    bool along = false;
    bool along_hexside = false;
    std::vector<SightBlock> blocks;
};

/// The rule, as a visitor of walk_sight_line(). With `kRecord` it keeps what blocks
/// (the first place, or with `keep_last` the last one), otherwise it stops at the first.
template <bool kRecord> class Judge {
public:
    Judge(const SightTerrain& terrain, HexCoord start, HexCoord end, LineHeights heights,
          bool strict, bool keep_last)
        : terrain_(terrain), start_(start), end_(end), heights_(heights), strict_(strict),
          keep_last_(keep_last) {}

    bool blocked() const { return blocked_; }
    const Found& found() const { return found_; }

    bool cell(HexCoord hex, LinePosition in, LinePosition out) {
        if (hex == start_ || hex == end_)
            return true;
        assert(terrain_.contains(hex));
        const int top = terrain_.tops()[terrain_.cell_index(hex)];
        const LinePosition low = heights_.lowest(in, out);
        if (!heights_.at_or_below(low, top))
            return true;
        if constexpr (kRecord)
            return record(
                {in, out, false, false, false, {block(SightContact::Cell, hex, 0, top, low)}});
        return stop();
    }

    bool crossing(HexCoord hex, int side, LinePosition at) {
        const int top = terrain_.edge_top(hex, side);
        if (top == SightTerrain::kNone || !heights_.at_or_below(at, top))
            return true;
        if constexpr (kRecord)
            return record(
                {at, at, false, false, false, {block(SightContact::Edge, hex, side, top, at)}});
        return stop();
    }

    bool junction(const SightJunction& j) {
        std::optional<SightBlock> along;
        if (j.along)
            along = edge_block(j.along_hex, j.along_side, j.begin, j.end);
        std::optional<SightBlock> side_blocks[2];
        for (int s = 0; s < 2; ++s)
            side_blocks[s] = side_block(j, s);
        const bool blocked = along || (strict_ ? (side_blocks[0] || side_blocks[1])
                                               : (side_blocks[0] && side_blocks[1]));
        if (!blocked)
            return true;
        if constexpr (kRecord) {
            std::vector<SightBlock> blocks;
            if (along) {
                blocks.push_back(*along);
            } else {
                for (const auto& b : side_blocks)
                    if (b)
                        blocks.push_back(*b);
            }
            return record({j.begin, j.end, true, j.along, along.has_value(), std::move(blocks)});
        }
        return stop();
    }

private:
    bool stop() {
        blocked_ = true;
        return false;
    }

    bool record(Found found) {
        blocked_ = true;
        found_ = std::move(found);
        return keep_last_;
    }

    SightBlock block(SightContact::Kind kind, HexCoord hex, int side, int top,
                     LinePosition low) const {
        return {kind, hex, side, top, heights_.at(low), heights_.level_with(low, top)};
    }

    std::optional<SightBlock> cell_block(HexCoord hex, LinePosition from, LinePosition to) const {
        if (hex == start_ || hex == end_ || !terrain_.contains(hex))
            return std::nullopt;
        const int top = terrain_.top(hex);
        const LinePosition low = heights_.lowest(from, to);
        if (!heights_.at_or_below(low, top))
            return std::nullopt;
        return block(SightContact::Cell, hex, 0, top, low);
    }

    std::optional<SightBlock> edge_block(HexCoord hex, int side, LinePosition from,
                                         LinePosition to) const {
        const int top = terrain_.edge_top(hex, side);
        const LinePosition low = heights_.lowest(from, to);
        if (top == SightTerrain::kNone || !heights_.at_or_below(low, top))
            return std::nullopt;
        return block(SightContact::Edge, hex, side, top, low);
    }

    /// The first thing on side s of the junction that blocks, as seen from the observer.
    std::optional<SightBlock> side_block(const SightJunction& j, int s) const {
        const int count = j.counts[std::size_t(s)];
        for (int i = 0; i < count; ++i) {
            const SightContact& c =
                j.sides[std::size_t(s)][std::size_t(keep_last_ ? count - 1 - i : i)];
            const std::optional<SightBlock> b = c.kind == SightContact::Cell
                                                    ? cell_block(c.hex, c.from, c.to)
                                                    : edge_block(c.hex, c.side, c.from, c.to);
            if (b)
                return b;
        }
        return std::nullopt;
    }

    const SightTerrain& terrain_;
    HexCoord start_;
    HexCoord end_;
    LineHeights heights_;
    bool strict_;
    bool keep_last_;
    bool blocked_ = false;
    Found found_;
};

struct Ends {
    HexCoord start;
    HexCoord end;
    LineHeights heights;
};

/// The line walked from its first hex, whichever end the observer is.
Ends ends_of(const SightTerrain& terrain, HexCoord observer, HexCoord target,
             const SightOptions& options) {
    const std::int64_t eye = eye_level(terrain, observer, options.eye_height);
    const std::int64_t aim = eye_level(terrain, target, options.target_height);
    if (walks_first(observer, target))
        return {observer, target, {eye, aim - eye}};
    return {target, observer, {aim, eye - aim}};
}

} // namespace

SightResult line_of_sight(const SightTerrain& terrain, HexCoord observer, HexCoord target,
                          const SightOptions& options) {
    SightResult result;
    result.observer_height = eye_level(terrain, observer, options.eye_height);
    result.target_height = eye_level(terrain, target, options.target_height);
    if (observer == target)
        return result;
    const Ends ends = ends_of(terrain, observer, target, options);
    const bool from_observer = ends.start == observer;
    // Seen from the target's end, the observer's first block is the walk's last one.
    Judge<true> judge(terrain, ends.start, ends.end, ends.heights, options.strict,
                      /*keep_last=*/!from_observer);
    walk_sight_line(ends.start, ends.end, judge);
    if (!judge.blocked())
        return result;
    const Found& found = judge.found();
    result.clear = false;
    result.blocked_from = from_observer ? found.from.value() : found.to.reversed().value();
    result.between = found.between;
    result.along = found.along;
    result.along_hexside = found.along_hexside;
    result.blocks = found.blocks;
    return result;
}

bool can_see(const SightTerrain& terrain, HexCoord observer, HexCoord target,
             const SightOptions& options) {
    if (observer == target)
        return true;
    const Ends ends = ends_of(terrain, observer, target, options);
    Judge<false> judge(terrain, ends.start, ends.end, ends.heights, options.strict, false);
    walk_sight_line(ends.start, ends.end, judge);
    return !judge.blocked();
}

} // namespace qor
