// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QRgb>

namespace qor {

/// The halo around letters, made from their pixels: `letters` holds them in its alpha
/// channel (any premultiplied 32-bit picture; a pixel at least half covered counts as
/// letter). Every pixel within `solid` pixels of a letter takes `colour`, those beyond it
/// out to `faint` pixels take it at 40 %, with a pixel-wide soft edge at both reaches.
/// Returns a premultiplied picture of the size of `letters`.
///
/// The distance is the 5-7-11 chamfer distance (within 2 % of the true one), found in
/// two passes over the pixels. A pixel's halo depends only on the letters within `faint`
/// of it, so a part of a larger picture cut with that much room around it gets the same
/// pixels as the whole (pictures composed in bands rely on it).
QImage halo_picture(const QImage& letters, QRgb colour, double solid, double faint);

} // namespace qor
