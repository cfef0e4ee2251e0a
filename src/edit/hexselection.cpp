// SPDX-License-Identifier: MIT
#include "edit/hexselection.h"

#include <algorithm>

namespace qor {

// Negative sizes count as 0, which gives a selection that can hold no hex.
HexSelection::HexSelection(int map_width, int map_height)
    : width_(std::max(0, map_width)), height_(std::max(0, map_height)),
      selected_(std::size_t(width_) * std::size_t(height_), false) {}

void HexSelection::fill(const QRect& cols_rows, bool selected) {
    if (cols_rows.isEmpty())
        return;
    // QRect's right() and bottom() are the last column and row inside it, so both loops include
    // their ends. A rectangle at 0, 0 of 3 by 2 covers columns 0 to 2 and rows 0 to 1, clipped
    // here to columns 1 to 2 and row 1. One wholly off the map leaves a last value below the
    // first, and nothing is written.
    const int first_col = std::max(1, cols_rows.left());
    const int last_col = std::min(width_, cols_rows.right());
    const int first_row = std::max(1, cols_rows.top());
    const int last_row = std::min(height_, cols_rows.bottom());
    for (int col = first_col; col <= last_col; ++col)
        for (int row = first_row; row <= last_row; ++row)
            selected_[index(col, row)] = selected;
}

void HexSelection::addRect(const QRect& cols_rows) {
    fill(cols_rows, true);
}

void HexSelection::removeRect(const QRect& cols_rows) {
    fill(cols_rows, false);
}

void HexSelection::selectAll() {
    std::fill(selected_.begin(), selected_.end(), true);
}

void HexSelection::clear() {
    std::fill(selected_.begin(), selected_.end(), false);
}

void HexSelection::set(HexCoord c, bool selected) {
    // A hex off the map is ignored, as index() is only meant for hexes on it.
    if (c.col >= 1 && c.col <= width_ && c.row >= 1 && c.row <= height_)
        selected_[index(c.col, c.row)] = selected;
}

bool HexSelection::contains(HexCoord c) const {
    // The range tests must come before the lookup, so that neighbours off the map can be asked
    // about freely.
    return c.col >= 1 && c.col <= width_ && c.row >= 1 && c.row <= height_ &&
           selected_[index(c.col, c.row)];
}

bool HexSelection::empty() const {
    return std::find(selected_.begin(), selected_.end(), true) == selected_.end();
}

int HexSelection::count() const {
    return int(std::count(selected_.begin(), selected_.end(), true));
}

QRect HexSelection::bounds() const {
    // The first values start past the map and the last ones at 0, so the first selected hex
    // replaces all four.
    int first_col = width_ + 1, last_col = 0, first_row = height_ + 1, last_row = 0;
    for (int col = 1; col <= width_; ++col)
        for (int row = 1; row <= height_; ++row)
            if (selected_[index(col, row)]) {
                first_col = std::min(first_col, col);
                last_col = std::max(last_col, col);
                first_row = std::min(first_row, row);
                last_row = std::max(last_row, row);
            }
    // Columns count from 1, so 0 here means nothing was selected. The null rectangle returned is
    // one fill() ignores.
    if (last_col == 0)
        return {};
    // Both ends belong to the rectangle: columns 3 to 5 make a width of 3.
    return QRect(first_col, first_row, last_col - first_col + 1, last_row - first_row + 1);
}

std::vector<HexCoord> HexSelection::hexes() const {
    std::vector<HexCoord> out;
    for (int col = 1; col <= width_; ++col)
        for (int row = 1; row <= height_; ++row)
            if (selected_[index(col, row)])
                out.push_back({col, row});
    return out;
}

} // namespace qor
