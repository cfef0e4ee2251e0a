// SPDX-License-Identifier: MIT
#include "model/hexgeometry.h"

#include "model/floordiv.h"
#include "tileset/tilesetrecords.h"

#include <algorithm>

namespace qor {

namespace {

/// Top of row `row` of a column of the given parity, in map pixels.
int row_top(bool even_column, int row) {
    return (row - 1) * kRowPitch + kMapMargin + (even_column ? kEvenColumnDrop : 0);
}

/// Rows of a column of the given parity whose pictures meet map y in [y0, y1).
std::pair<int, int> rows_meeting(bool even_column, int y0, int y1) {
    const int drop = kMapMargin + (even_column ? kEvenColumnDrop : 0);
    // Row r covers [ (r-1)*51 + drop, r*51 + drop ): the first row ends after y0, the
    // last starts before y1.
    const int first = floor_div(y0 - drop, kRowPitch) + 1;
    const int last = floor_div(y1 - 1 - drop, kRowPitch) + 1;
    return {first, last};
}

/// True when the ground mask is black at `local`, a point inside a picture rectangle.
bool mask_holds(const QImage& ground_mask, QPoint local) {
    if (!ground_mask.valid(local))
        return false;
    return in_mask_shape(ground_mask.pixel(local));
}

} // namespace

QRect hex_picture_rect(int col, int row) {
    const int left = (col - 1) * kColumnPitch + kMapMargin;
    return {left, row_top(col % 2 == 0, row), kHexPictureWidth, kHexPictureHeight};
}

QPointF hex_centre(int col, int row) {
    const QRect rect = hex_picture_rect(col, row);
    return {rect.left() + kHexPictureWidth / 2.0, rect.top() + kHexPictureHeight / 2.0};
}

HexRange visible_range(const QRect& view, int map_width, int map_height) {
    HexRange range;
    if (view.isEmpty() || map_width <= 0 || map_height <= 0)
        return range;
    const int x0 = view.left();
    const int x1 = view.left() + view.width(); // exclusive
    const int y0 = view.top();
    const int y1 = view.top() + view.height();

    // Column c covers [ (c-1)*44 + 8, (c-1)*44 + 67 ): it meets the view when it ends
    // after x0 and starts before x1.
    const int first_col = floor_div(x0 - kMapMargin - kHexPictureWidth, kColumnPitch) + 2;
    const int last_col = floor_div(x1 - 1 - kMapMargin, kColumnPitch) + 1;
    range.first_col = std::max(first_col, 1);
    range.last_col = std::min(last_col, map_width);

    // Odd and even columns are offset by half a hex; take the rows of both.
    const auto [odd_first, odd_last] = rows_meeting(false, y0, y1);
    const auto [even_first, even_last] = rows_meeting(true, y0, y1);
    range.first_row = std::max(std::min(odd_first, even_first), 1);
    range.last_row = std::min(std::max(odd_last, even_last), map_height);
    if (range.empty())
        range = HexRange{};
    return range;
}

std::optional<HexCoord> hex_at(QPoint p, int map_width, int map_height, const QImage& ground_mask) {
    if (map_width <= 0 || map_height <= 0)
        return std::nullopt;

    // The candidates: the hexes whose picture rectangle holds p, in drawing order. The
    // pictures of two neighbouring columns overlap by 15 pixels, so at most two columns
    // hold any x, and within one column exactly one row holds any y.
    HexCoord candidates[2];
    int count = 0;
    const HexRange cols = visible_range(QRect(p, QSize(1, 1)), map_width, map_height);
    for (int col = cols.first_col; col <= cols.last_col; ++col) {
        const bool even = col % 2 == 0;
        const int row = floor_div(p.y() - row_top(even, 1), kRowPitch) + 1;
        if (row >= 1 && row <= map_height && hex_picture_rect(col, row).contains(p) && count < 2)
            candidates[count++] = {col, row};
    }
    if (count == 0)
        return std::nullopt;

    // The last hex drawn whose ground shape holds p is the one seen there.
    for (int i = count - 1; i >= 0; --i) {
        const QRect rect = hex_picture_rect(candidates[i].col, candidates[i].row);
        if (mask_holds(ground_mask, p - rect.topLeft()))
            return candidates[i];
    }

    // In a gap between shapes (or with no mask): the nearest centre, the later hex on a tie.
    HexCoord best = candidates[0];
    long best_distance = -1;
    for (int i = 0; i < count; ++i) {
        const QRect rect = hex_picture_rect(candidates[i].col, candidates[i].row);
        // Doubled coordinates keep the centre (left + 29.5, top + 25.5) whole.
        const long dx = 2L * p.x() + 1 - (2L * rect.left() + kHexPictureWidth);
        const long dy = 2L * p.y() + 1 - (2L * rect.top() + kHexPictureHeight);
        const long distance = dx * dx + dy * dy;
        if (best_distance < 0 || distance <= best_distance) {
            best = candidates[i];
            best_distance = distance;
        }
    }
    return best;
}

QSize export_size(int map_width, int map_height) {
    // map_width * 44.25 + 33 = (177 * map_width + 132) / 4, rounded to the nearest whole
    // number with a value exactly halfway going to the even neighbour.
    const int quarters = 177 * std::max(map_width, 0) + 132;
    int width = quarters / 4;
    const int remainder = quarters % 4;
    if (remainder > 2 || (remainder == 2 && width % 2 != 0))
        ++width;
    return {width, std::max(map_height, 0) * kRowPitch + 42};
}

} // namespace qor
