// SPDX-License-Identifier: MIT
#pragma once

#include "view/composescale.h"

#include <QSize>

#include <array>

namespace qor {

/// One step of the view's zoom: `num` / `den` view pixels per map pixel.
struct ZoomLevel {
    int percent = 100;
    int num = 1;
    int den = 1;

    double factor() const { return double(num) / den; }
    /// The step's scale, for composing the map at it.
    ComposeScale scale() const { return {num, den}; }
    friend bool operator==(const ZoomLevel&, const ZoomLevel&) = default;
};

/// The zoom steps from smallest to largest: 25, 33, 50, 67, 100, 150, 200, 300, 400 %.
const std::array<ZoomLevel, 9>& zoom_levels();

/// The step nearest to `percent` (100 % for anything that is not a sensible number).
ZoomLevel zoom_level(int percent);

/// The step `steps` steps above (positive) or below (negative) `percent`, kept within
/// the smallest and the largest step.
ZoomLevel zoom_step(int percent, int steps);

/// The largest step at which a map picture of `map_size` fits into `view_size`; the
/// smallest step when none does.
ZoomLevel fit_zoom(QSize map_size, QSize view_size);

/// Map pixels that `view_pixels` view pixels show at `zoom`, rounded up.
int map_span(int view_pixels, const ZoomLevel& zoom);

} // namespace qor
