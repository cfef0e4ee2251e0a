// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>

#include <cstdint>

/// Small drawing helpers shared by every kind of tile art.
namespace art {

/// A picture with its mask: the picture is black wherever the mask is white.
struct Tile {
    QImage picture; ///< RGB32
    QImage mask;    ///< RGB32, black where the picture covers the map, white elsewhere
};

/// Deterministic value noise in [0, 1) for integer coordinates and a seed.
double hash01(int x, int y, int seed);
/// Smooth value noise in [0, 1) at a real position, with the given cell size.
double smooth_noise(double x, double y, double cell, int seed);

/// A colour lightened (f > 0) or darkened (f < 0) by the fraction f.
QColor tint(const QColor& c, double f);

/// A transparent 59 by 51 drawing layer (premultiplied ARGB) and a painter on it with
/// antialiasing switched on.
QImage blank_layer(int w = 59, int h = 51);
void begin_smooth(QPainter& p, QImage& layer);

/// Turns a drawing layer into picture and mask: a pixel at least half covered becomes
/// part of the picture in its own colour; the rest is black in the picture and white in
/// the mask. With `clip_to_hex` only pixels inside the hex shape are kept.
Tile finish(const QImage& layer, bool clip_to_hex);

/// Sets the picture black wherever the mask is white. Returns the number of pixels of
/// the picture that broke that rule before (0 for a well-made picture).
int enforce_mask_rule(Tile& tile);

/// Places `tile` on `target` at (x, y) the way the map does: AND the mask, OR the
/// picture. Both images RGB32.
void compose(QImage& target, const Tile& tile, int x, int y);

/// Darkens the pixels of a hex picture that lie on the hex outline, so that printed
/// maps show a faint hex grid.
void darken_rim(QImage& picture, double amount);

} // namespace art
