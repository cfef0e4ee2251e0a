// SPDX-License-Identifier: MIT
#pragma once

#include "model/qorvars.h"

#include <QImage>
#include <QRect>

namespace qor {

/// How a composition at export or print scale is drawn.
struct ScaledCompose {
    int scale = 1;      ///< 1..4: each map pixel becomes scale x scale pixels
    bool labels = true; ///< write level tags and hex numbers into the picture
};

/// Composes `area` (map pixels) of the map at how.scale times the size into `target`
/// (RGB32, area.size() * scale), from the tileset's high-resolution pictures where it has them.
/// Scale 1 with labels is compose_map_area_into(); every position is the map position
/// times the scale, and labels are written at the scale times the map font's size.
/// Scales outside 1..4 are taken as the nearest of them.
void compose_scaled_area_into(QImage& target, const QORvars& s, const QRect& area,
                              const ScaledCompose& how, int threads = 1);

} // namespace qor
