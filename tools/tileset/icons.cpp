// SPDX-License-Identifier: MIT
#include "icons.h"

#include "catalogue.h"
#include "downscale.h"
#include "edges.h"
#include "features.h"
#include "grounds.h"
#include "hexshape.h"
#include "hexsides.h"

namespace art {

namespace {

// Paints the preview pictures of sets and tools on a light card and shrinks previews to tool bar
// size. icon_of() lays the ground on the card through the ground mask, then the layers; the
// hexside and tool previews start from its result, paint on it through a Canvas and take the
// finished picture from over_black(). Canvas drawing is in normal-size units, while copying,
// pasting and composing count enlarged pixels and so multiply by scale. Pictures passed in must
// therefore already be at that scale.
const QColor kCard(236, 230, 214);
// The card is 65 by 57 and the hex 59 by 51, so an offset of 3 leaves the same margin on all four
// sides.
constexpr int kHexLeft = 3;
constexpr int kHexTop = 3;

QImage card(int scale) {
    QImage img(kIconW * scale, kIconH * scale, QImage::Format_RGB32);
    img.fill(kCard);
    return img;
}

// A thick arrow up (or down) in the middle of the icon.
void arrow(QImage& icon, bool up, const QColor& c, int scale) {
    Canvas p(icon, scale);
    const double cx = kHexLeft + hex_centre().x();
    const double cy = kHexTop + hex_centre().y();
    // With y growing downwards, up gives s = -1: the tip lies 15 above the centre, the barbs 3
    // above and the tail 13 below.
    const double s = up ? -1 : 1;
    QPolygonF shape;
    shape << QPointF(cx, cy + s * 15) << QPointF(cx + 11, cy + s * 3)
          << QPointF(cx + 4.5, cy + s * 3) << QPointF(cx + 4.5, cy - s * 13)
          << QPointF(cx - 4.5, cy - s * 13) << QPointF(cx - 4.5, cy + s * 3)
          << QPointF(cx - 11, cy + s * 3);
    p.set_pen(QPen(QColor(20, 20, 20), 1.5));
    p.set_brush(c);
    p.draw_polygon(shape);
    icon = p.over_black();
}

std::vector<Tile> all_sides(Edge kind, int scale) {
    std::vector<Tile> sides;
    for (int s = 1; s <= 6; ++s)
        sides.push_back(edge_piece(kind, s, 1, scale));
    return sides;
}

// The pointers refer into the vector passed in, so it must outlive them and not grow meanwhile.
std::vector<const Tile*> pointers(const std::vector<Tile>& tiles) {
    std::vector<const Tile*> out;
    for (const Tile& t : tiles)
        out.push_back(&t);
    return out;
}

} // namespace

// Layers go on in list order after the ground, and every pointer must refer to a live tile.
QImage icon_of(const QImage& ground, const std::vector<const Tile*>& layers, int scale) {
    QImage icon = card(scale);
    compose(icon, Tile{ground, ground_mask(scale)}, kHexLeft * scale, kHexTop * scale);
    for (const Tile* layer : layers)
        compose(icon, *layer, kHexLeft * scale, kHexTop * scale);
    return icon;
}

QImage hexside_icon(Hexside kind, bool has_low, int scale) {
    QImage icon = icon_of(ground_picture(Ground::Grass, scale), {}, scale);
    Canvas p(icon, scale);
    p.translate(QPointF(kHexLeft, kHexTop));
    // The hexside runs on 6 units past both ends of its frame; the clip cuts it at the hex outline
    // and keeps the card clear.
    p.set_clip(hex_polygon());
    const QPointF left = hex_corner(5);
    // The frame runs from the left corner (0, 25.5) to the right one (59, 25.5), a length of 59.
    // Its across vector points down, so low side +1 falls in the lower half.
    const EdgeFrame frame{left, QPointF(1, 0), QPointF(0, 1), hex_corner(2).x() - left.x()};
    draw_hexside(p, kind, frame, has_low ? 1 : 0);
    return p.over_black();
}

QImage toolbar_of(const QImage& icon, bool whole_hex, int scale) {
    const int size = kToolbarSize * scale;
    if (whole_hex) {
        QImage out(size, size, QImage::Format_RGB32);
        out.fill(kCard);
        // At scale 1 the 59 by 51 hex becomes 16 by 14, close to its proportions, with one card
        // row above and below.
        paste(
            out,
            area_average(icon.copy(kHexLeft * scale, kHexTop * scale, kHexW * scale, kHexH * scale),
                         QSize(size, size - 2 * scale)),
            QPoint(0, scale));
        return out;
    }
    // The middle 36 by 36 of the hex, so that small features stay recognisable.
    const QPointF c = hex_centre() + QPointF(kHexLeft, kHexTop);
    // The centre (32.5, 28.5) is truncated before scaling, so the square starts at (14, 10) in
    // normal pixels at any scale.
    const QRect middle((int(c.x()) - 18) * scale, (int(c.y()) - 18) * scale, 36 * scale,
                       36 * scale);
    return area_average(icon.copy(middle), QSize(size, size));
}

void mark_zone(QImage& icon, const QColor& colour, int scale) {
    Canvas p(icon, scale);
    const QPointF c = hex_centre();
    QPolygonF inset;
    // Each corner moves 14 percent of the way to the centre: the left one goes in by 0.14 * 29.5 =
    // 4.13 pixels, leaving room for the pen's width.
    for (const QPointF& corner : hex_polygon())
        inset << QPointF(kHexLeft, kHexTop) + c + (corner - c) * 0.86;
    p.set_pen(QPen(colour, 1.6, Qt::DashLine));
    p.set_brush(Qt::NoBrush);
    p.draw_polygon(inset);
    icon = p.over_black();
}

QImage raise_icon(int scale) {
    const auto slope = all_sides(Edge::Slope, scale);
    QImage icon = icon_of(ground_picture(Ground::Grass, scale), pointers(slope), scale);
    arrow(icon, true, QColor(232, 196, 120), scale);
    return icon;
}

QImage lower_icon(int scale) {
    QImage icon = icon_of(ground_picture(Ground::Grass, scale), {}, scale);
    arrow(icon, false, QColor(120, 170, 226), scale);
    return icon;
}

QImage clear_icon(int scale) {
    const Tile house = feature_tile(Feature::MediumBuilding, scale);
    Canvas p(icon_of(ground_picture(Ground::Grass, scale), {&house}, scale), scale);
    const QPointF c = hex_centre() + QPointF(kHexLeft, kHexTop);
    p.set_pen(QPen(QColor(200, 24, 20), 4.0, Qt::SolidLine, Qt::RoundCap));
    p.draw_line(c + QPointF(-13, -13), c + QPointF(13, 13));
    p.draw_line(c + QPointF(-13, 13), c + QPointF(13, -13));
    return p.over_black();
}

QImage tags_icon(int scale) {
    Canvas p(icon_of(ground_picture(Ground::Grass, scale), {}, scale), scale);
    const QPointF c = hex_centre() + QPointF(kHexLeft, kHexTop);
    // A luggage label with a level number on it.
    QPolygonF label;
    label << c + QPointF(-14, -9) << c + QPointF(8, -9) << c + QPointF(16, 0) << c + QPointF(8, 9)
          << c + QPointF(-14, 9);
    p.set_pen(QPen(QColor(60, 48, 30), 1.3));
    p.set_brush(QColor(250, 240, 200));
    p.draw_polygon(label);
    // The hole is painted in the card colour rather than cut out, and keeps the label's pen as its
    // rim.
    p.set_brush(kCard);
    p.draw_ellipse(c + QPointF(9, 0), 1.8, 1.8);
    // The digit "2" as strokes, so no font is needed.
    Path two(c + QPointF(-8, -3.5));
    two.cubic_to(c + QPointF(-7, -8), c + QPointF(1, -8), c + QPointF(1, -3.5));
    two.cubic_to(c + QPointF(1, -0.5), c + QPointF(-5, 2), c + QPointF(-8, 5.5));
    two.line_to(c + QPointF(2, 5.5));
    p.set_pen(QPen(QColor(30, 30, 30), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The brush still holds the hole's colour; clearing it keeps the open curve from being filled.
    p.set_brush(Qt::NoBrush);
    p.draw_path(two);
    return p.over_black();
}

} // namespace art
