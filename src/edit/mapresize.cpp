// SPDX-License-Identifier: MIT
#include "edit/mapresize.h"

#include "model/hexgeometry.h"

#include <algorithm>

namespace qor {

namespace {

// Works out how a map grows, shrinks or is cropped by margins on its four sides. One size and
// parity check decides whether margins are allowed, and the resize runs it before building the new
// map. Another test tells which old hexes survive; the content check, the copy and the clearing of
// road flags all rely on it. A crop is just negative margins passed to the same resize.
bool size_ok(int n) {
    return n >= kMinMapSize && n <= kMaxMapSize;
}

/// True when the old hex (col, row) is still on the map after the margins.
bool stays(const HexMap& map, const MapMargins& m, HexCoord c) {
    // On a map 10 columns wide, left -2 and right -3 keep columns 3 to 7; positive margins exclude
    // no old hex.
    return map.contains(c) && c.col > -m.left && c.col <= map.map_width() + m.right &&
           c.row > -m.top && c.row <= map.map_height() + m.bottom;
}

/// The new place of a text after the margins, or nothing when it goes: a text stays when
/// the hex under its anchor stays, and moves with it by whole columns and rows; a text
/// over no hex (in the picture's margin) stays where the moved anchor is still on the
/// new map's picture.
std::optional<QPointF> moved_text(const HexMap& map, const MapMargins& m, const MapText& text) {
    const QPointF moved = text.position + QPointF(m.left * kColumnPitch, m.top * kRowPitch);
    const std::optional<HexCoord> hex =
        hex_under_point(text.position, map.map_width(), map.map_height());
    if (hex ? stays(map, m, *hex)
            : point_on_map_picture(moved, map.map_width() + m.left + m.right,
                                   map.map_height() + m.top + m.bottom))
        return moved;
    return std::nullopt;
}

} // namespace

std::optional<QString> margins_error(const HexMap& map, const MapMargins& m) {
    return margins_error(map.map_width(), map.map_height(), m);
}

std::optional<QString> margins_error(int map_width, int map_height, const MapMargins& m) {
    const int width = map_width + m.left + m.right;
    const int height = map_height + m.top + m.bottom;
    if (!size_ok(width))
        return QStringLiteral("The map would be %1 columns wide; a map has 1 to 255 columns.")
            .arg(width);
    if (!size_ok(height))
        return QStringLiteral("The map would be %1 rows high; a map has 1 to 255 rows.")
            .arg(height);
    // The remainder of a negative odd count is -1, so comparing with 0 catches odd removals as
    // well as odd additions.
    if (m.left % 2 != 0)
        return QStringLiteral("Columns on the left are added or removed in pairs, so that "
                              "every hex keeps its neighbours.");
    return std::nullopt;
}

bool margins_remove_content(const HexMap& map, const MapMargins& m, const hexcell& blank) {
    for (int col = 1; col <= map.map_width(); ++col)
        for (int row = 1; row <= map.map_height(); ++row)
            if (!stays(map, m, {col, row}) && !(map.at(col, row) == blank))
                return true;
    for (const MapText& text : map.texts())
        if (!moved_text(map, m, text))
            return true;
    return false;
}

HexMap resized_map(const HexMap& map, const MapMargins& m, const hexcell& blank) {
    if (margins_error(map, m))
        return map;
    const int width = map.map_width() + m.left + m.right;
    const int height = map.map_height() + m.top + m.bottom;
    HexMap out(std::uint8_t(width), std::uint8_t(height), blank);
    for (int col = 1; col <= map.map_width(); ++col)
        for (int row = 1; row <= map.map_height(); ++row) {
            if (!stays(map, m, {col, row}))
                continue;
            hexcell cell = map.at(col, row);
            // The left count is even, so the hex keeps its neighbours. A flag stays
            // towards a neighbour that stays too; a road that ran off the map's edge (a
            // road leaving the board) keeps running off it where that edge stays, but
            // would point at a new blank hex where the map grew, so it goes there.
            for (int s = 1; s <= kSides; ++s) {
                const HexCoord n = neighbour(col, row, s);
                const bool keep = map.contains(n) ? stays(map, m, n)
                                                  : !out.contains(n.col + m.left, n.row + m.top);
                if (!keep)
                    for (int r = 1; r <= kRoadSets; ++r)
                        cell.road(r, s) = false;
            }
            out.at(col + m.left, row + m.top) = cell;
        }
    // A hexside stays on its edge while one of the edge's hexes stays; an edge between
    // a hex that stays and one that goes becomes an edge of the map's border.
    for (const HexsideEntry& e : map.hexsides().entries()) {
        HexEdge keep = e.edge;
        if (!stays(map, m, keep.hex)) {
            keep = {neighbour(keep.hex.col, keep.hex.row, keep.side), opposite_side(keep.side)};
            if (!stays(map, m, keep.hex))
                continue;
        }
        out.hexsides().set({keep.hex.col + m.left, keep.hex.row + m.top}, keep.side, e.set);
    }
    for (const MapText& text : map.texts())
        if (const std::optional<QPointF> at = moved_text(map, m, text)) {
            out.texts().push_back(text);
            out.texts().back().position = *at;
        }
    out.kept_sections() = map.kept_sections();
    return out;
}

MapMargins crop_margins(const HexMap& map, const QRect& cols_rows) {
    const QRect r = cols_rows & QRect(1, 1, map.map_width(), map.map_height());
    if (r.isEmpty())
        return {};
    int first_col = r.left();
    if ((first_col - 1) % 2 != 0)
        --first_col; // keep an even number of columns going on the left
    // On a 20 by 10 map, columns 4 to 8 and rows 3 to 8 give left -2, right -12, top -2 and bottom
    // -2, which keeps columns 3 to 8.
    return {-(first_col - 1), -(map.map_width() - r.right()), -(r.top() - 1),
            -(map.map_height() - r.bottom())};
}

} // namespace qor
