// SPDX-License-Identifier: MIT
#include "view/printgrid.h"

#include "model/hexgeometry.h"
#include "view/hexgrid.h"

#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>

namespace qor {

namespace {

/// Line width of the grid on paper.
constexpr double kGridLineMm = 0.25;

/// The side `side` (1..6) of the hexagon whose picture has its corner at `at`: from
/// corner side - 1 to corner side (mod 6).
QLineF hex_side(QPointF at, int side) {
    return QLineF(at + kHexCorners[std::size_t(side - 1)], at + kHexCorners[std::size_t(side % 6)]);
}

} // namespace

std::vector<QLineF> print_grid_lines(int map_width, int map_height, const QRect& area) {
    std::vector<QLineF> lines;
    const HexRange range = visible_range(area, map_width, map_height);
    for (int col = range.first_col; col <= range.last_col; ++col) {
        for (int row = range.first_row; row <= range.last_row; ++row) {
            const QRect picture = hex_picture_rect(col, row);
            if (!picture.intersects(area))
                continue;
            const QPointF at = picture.topLeft();
            for (const int side : {North, SouthWest, NorthWest})
                lines.push_back(hex_side(at, side));
            if (row == map_height)
                lines.push_back(hex_side(at, South));
            const HexCoverage coverage = hex_coverage(col, row, map_width, map_height);
            for (std::size_t i = 0; i < kLaterOverlapSides.size(); ++i)
                if (!((coverage.later >> i) & 1))
                    lines.push_back(hex_side(at, kLaterOverlapSides[i]));
        }
    }
    return lines;
}

void draw_print_grid(QPainter& painter, const MapScene& s, const QRect& area, double mm_per_pixel,
                     const PrintOptions& options) {
    if (!options.hex_grid || mm_per_pixel <= 0)
        return;
    const double pen_width = kGridLineMm / mm_per_pixel;
    // A line on a picture's edge reaches half a pen beyond it.
    const int reach = int(pen_width / 2) + 1;
    QPainterPath path;
    for (const QLineF& line : print_grid_lines(s.map_width(), s.map_height(),
                                               area.adjusted(-reach, -reach, reach, reach))) {
        path.moveTo(line.p1());
        path.lineTo(line.p2());
    }
    if (path.isEmpty())
        return;
    // The stroke as one shape, filled once: where lines meet each place is covered once.
    QPainterPathStroker stroker;
    stroker.setWidth(pen_width);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    QPainterPath stroke = stroker.createStroke(path);
    stroke.setFillRule(Qt::WindingFill);
    painter.save();
    painter.fillPath(stroke, hex_grid_colour());
    painter.restore();
}

} // namespace qor
