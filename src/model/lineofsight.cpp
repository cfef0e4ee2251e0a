// SPDX-License-Identifier: MIT
#include "model/lineofsight.h"

#include <algorithm>
#include <cmath>
#include <limits>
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
        if (!terrain_.has_edge_top(terrain_.cell_index(hex), side))
            return true;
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

/// True when the line is higher than everything near it all the way: through every
/// block it crosses (SightTerrain's blocks, in the order the line crosses them) it stays
/// above the block's highest top. Then nothing can block it. False says nothing: the
/// line must be walked. Floating point only finds the blocks and the heights at their
/// borders; the blocks' margins and half a hundredth of a level cover its errors.
bool clear_by_blocks(const SightTerrain& terrain, const Ends& ends) {
    const CellPoint p = cell_centre(ends.start);
    const CellPoint q = cell_centre(ends.end);
    const double dx = double(q.x - p.x);
    const double dy = double(q.y - p.y);
    const double w = SightTerrain::kBlockWidth;
    const double h = SightTerrain::kBlockHeight;
    int bx = int(std::floor(double(p.x) / w));
    int by = int(std::floor(double(p.y) / h));
    const int step_x = dx > 0 ? 1 : -1;
    const int step_y = dy > 0 ? 1 : -1;
    constexpr double kNever = std::numeric_limits<double>::infinity();
    // The t at which the line reaches the next block border across and down.
    double next_x = dx == 0 ? kNever : ((bx + (dx > 0)) * w - double(p.x)) / dx;
    double next_y = dy == 0 ? kNever : ((by + (dy > 0)) * h - double(p.y)) / dy;
    const double delta_x = dx == 0 ? kNever : w / std::abs(dx);
    const double delta_y = dy == 0 ? kNever : h / std::abs(dy);
    const double h0 = double(ends.heights.h0);
    const double dh = double(ends.heights.dh);
    // The line's own two hexes never block, though their edges do: where one of them
    // stands highest in a block, the others and its edges count instead.
    const int ends_hex[2] = {terrain.cell_index(ends.start), terrain.cell_index(ends.end)};
    const int ends_edge[2] = {terrain.highest_edge(ends.start), terrain.highest_edge(ends.end)};
    const auto highest = [&](const SightTerrain::Block& block) {
        for (int i = 0; i < 2; ++i)
            if (block.hex == ends_hex[i])
                return std::max<int>(block.second, ends_edge[i]);
        return int(block.highest);
    };
    double t = 0;
    for (;;) {
        if (bx < 0 || by < 0 || bx >= terrain.blocks_across() || by >= terrain.blocks_down())
            return false;
        const double t_next = std::min({next_x, next_y, 1.0});
        const double low = std::min(h0 + t * dh, h0 + t_next * dh);
        if (low <= highest(terrain.block(bx, by)) + 0.5)
            return false;
        if (t_next >= 1.0)
            return true;
        t = t_next;
        if (next_x < next_y) {
            bx += step_x;
            next_x += delta_x;
        } else {
            by += step_y;
            next_y += delta_y;
        }
    }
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
    if (clear_by_blocks(terrain, ends))
        return true;
    Judge<false> judge(terrain, ends.start, ends.end, ends.heights, options.strict, false);
    walk_sight_line(ends.start, ends.end, judge);
    return !judge.blocked();
}

} // namespace qor
