// SPDX-License-Identifier: MIT
#include "view/printcompose.h"

#include "view/scaledcompose.h"

namespace qor {

void compose_print_area(QImage& target, const QORvars& s, const QRect& area, int scale) {
    const ScaledCompose how{scale, false};
    if (!s.hex_grid) {
        compose_scaled_area_into(target, s, area, how);
        return;
    }
    // The grid is drawn over the print as lines; the picture goes without it.
    QORvars bare = s;
    bare.hex_grid = false;
    compose_scaled_area_into(target, bare, area, how);
}

} // namespace qor
