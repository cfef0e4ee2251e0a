// SPDX-License-Identifier: MIT
#pragma once

#include "model/qorvars.h"

#include <QImage>
#include <QRect>

namespace qor {

/// Composes `area` (map pixels) of the map into `target` at `scale` (1 to 4) times the
/// size, RGB32, without level tags and hex numbers: a print writes those as text.
void compose_print_area(QImage& target, const QORvars& s, const QRect& area, int scale);

} // namespace qor
