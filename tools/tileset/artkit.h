// SPDX-License-Identifier: MIT
#pragma once

#include "canvas.h"

#include <QColor>
#include <QImage>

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

/// Turns a transparent drawing layer into picture and mask: a pixel at least half
/// covered becomes part of the picture in its own colour; the rest is black in the
/// picture and white in the mask. With `clip_to_hex` only pixels inside the hex shape
/// (enlarged as the layer is) are kept.
Tile finish(const Canvas& layer, bool clip_to_hex);

/// Copies `piece` into `sheet` with its top-left corner at `at` (both RGB32).
void paste(QImage& sheet, const QImage& piece, QPoint at);

/// Sets the picture black wherever the mask is white. Returns the number of pixels of
/// the picture that broke that rule before (0 for a well-made picture).
int enforce_mask_rule(Tile& tile);

/// Places `tile` on `target` at (x, y) the way the map does: AND the mask, OR the
/// picture. Both images RGB32.
void compose(QImage& target, const Tile& tile, int x, int y);

/// Sets every pixel of a hex picture drawn at `scale` that lies outside the hex to black.
void black_outside_hex(QImage& picture, int scale);

} // namespace art
