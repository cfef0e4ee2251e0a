// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QPointF>
#include <QPolygonF>

/// The hex shape every picture of the default tileset is drawn for.
///
/// Pictures are 59 by 51 pixels, placed in columns 44 pixels apart and rows 51 pixels
/// apart, every even column 26 pixels lower. The ground mask is built so that its black
/// areas laid out at that pitch leave no map pixel uncovered; because the drop of 26 is
/// not half of 51, one pixel per pixel column of each 15-pixel overlap is covered by
/// both neighbouring hexes (the later one wins), and no pixel more.
namespace art {

inline constexpr int kHexW = 59;
inline constexpr int kHexH = 51;
inline constexpr int kColumnPitch = 44;
inline constexpr int kRowPitch = 51;
inline constexpr int kEvenColumnDrop = 26;

/// The enlargement of the high-resolution pictures, which are drawn from the same
/// shapes as the normal ones.
inline constexpr int kHiresScale = 4;

/// True when picture pixel (x, y) lies inside the hex (black in the ground mask).
bool hex_contains(int x, int y);
/// The same for a picture drawn `scale` times larger: the pixel lies inside when the
/// normal-size pixel it enlarges does, so both sizes tile the map identically.
bool hex_contains(int x, int y, int scale);

/// The ground mask: black inside the hex, white outside; at `scale` the exact
/// nearest-neighbour enlargement of the normal one.
QImage ground_mask(int scale = 1);

/// The hex outline for drawing, clockwise from the top-left corner: corner k - 1 to
/// corner k is side k (1 north ... 6 north-west). Corners are indexed modulo 6.
QPointF hex_corner(int k);
QPolygonF hex_polygon();
/// Centre of the hex.
QPointF hex_centre();
/// Half the step from this hex's centre to the centre of the neighbour across side s:
/// the centre plus this vector is where a road leaves through side s.
QPointF side_reach(int s);
/// Unit normal of side s pointing into the hex.
QPointF inward_normal(int s);

/// The band of depth d along side s, as a quadrilateral: the side itself and an inner
/// edge. At a corner whose next side also carries a band (`carry_prev` for the corner
/// shared with side s - 1, `carry_next` for side s + 1) the band is mitred so the two
/// meet on the corner's bisector; otherwise it runs into the corner cut along the next
/// side, where the band of the neighbouring hex continues it.
QPolygonF side_band(int s, double d, bool carry_prev, bool carry_next);

/// Piece variant (1..4) to carry flags of the neighbouring sides s - 1 and s + 1.
bool variant_carries_prev(int v);
bool variant_carries_next(int v);

} // namespace art
