// SPDX-License-Identifier: MIT
#include "view/printcompose.h"

#include "view/bandcomposer.h"

#include <algorithm>

namespace qor {

void compose_print_area(QImage& target, const QORvars& s, const QRect& area, int scale) {
    // The picture without labels and grid, which a print draws over it as text and lines.
    QORvars bare = s;
    bare.hex_numbering = false;
    bare.hex_grid = false;
    for (int col = 1; col <= bare.map_width(); ++col)
        for (int row = 1; row <= bare.map_height(); ++row)
            bare.hexmap.at(col, row).level_tag = false;
    QImage picture;
    compose_map_area_into(picture, bare, area);
    scale = std::clamp(scale, 1, 4);
    target = scale == 1 ? picture
                        : picture.scaled(picture.size() * scale, Qt::IgnoreAspectRatio,
                                         Qt::SmoothTransformation);
}

} // namespace qor
