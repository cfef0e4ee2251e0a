// SPDX-License-Identifier: MIT
#pragma once

#include "model/qorvars.h"

#include <QImage>
#include <QPoint>

namespace qor {

/// Composes the hex at col, row with all its layers into `target`, whose pixel (0, 0)
/// shows map pixel `origin`: ground (or water), zone edges, hill edges, roads and
/// rivers, the feature, the level tag and the hex number. Reads the map, the tileset
/// and the options of `s`; a layer whose index names no loaded entry is left out.
void Refresh_hex(QImage& target, QPoint origin, const QORvars& s, int col, int row);

} // namespace qor
