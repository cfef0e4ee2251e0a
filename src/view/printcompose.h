// SPDX-License-Identifier: MIT
#pragma once

#include "model/qorvars.h"

#include <QImage>
#include <QRect>

namespace qor {

/// Composes `area` (map pixels) of the map into `target` at `scale` (1 to 4) times the
/// size, RGB32, without level tags, hex numbers and hex grid: a print writes those as
/// text and lines over it.
void compose_print_area(QImage& target, const QORvars& s, const QRect& area, int scale);

} // namespace qor
