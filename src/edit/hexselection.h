// SPDX-License-Identifier: MIT
#pragma once

#include "model/hexsides.h"

#include <QRect>

#include <vector>

namespace qor {

/// A set of hexes of a map_width by map_height map, of any shape. Rectangles are given
/// in columns and rows: x is the first column and y the first row (both 1-based), so
/// QRect(3, 2, 4, 5) is columns 3 to 6 and rows 2 to 6. Everything is clipped to the
/// map; a default selection belongs to an empty map and holds nothing.
class HexSelection {
public:
    HexSelection() = default;
    HexSelection(int map_width, int map_height);

    /// Adds the hexes of the rectangle that lie on the map.
    void addRect(const QRect& cols_rows);
    /// Removes the hexes of the rectangle.
    void removeRect(const QRect& cols_rows);
    /// Selects every hex of the map.
    void selectAll();
    /// Selects nothing.
    void clear();
    /// Adds or removes one hex; a hex off the map is ignored.
    void set(HexCoord c, bool selected);

    /// True when the hex is on the map and selected.
    bool contains(HexCoord c) const;
    /// True when no hex is selected.
    bool empty() const;
    /// Number of selected hexes.
    int count() const;
    /// Smallest rectangle of columns and rows holding every selected hex; an empty
    /// rectangle when nothing is selected.
    QRect bounds() const;
    /// The selected hexes, column by column and in each column row by row.
    std::vector<HexCoord> hexes() const;

    /// Size of the map the selection belongs to.
    int width() const { return width_; }
    int height() const { return height_; }

    friend bool operator==(const HexSelection&, const HexSelection&) = default;

private:
    std::size_t index(int col, int row) const {
        return std::size_t(col - 1) * std::size_t(height_) + std::size_t(row - 1);
    }
    void fill(const QRect& cols_rows, bool selected);

    int width_ = 0;
    int height_ = 0;
    std::vector<bool> selected_; ///< column by column, like the map
};

} // namespace qor
