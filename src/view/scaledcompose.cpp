// SPDX-License-Identifier: MIT
#include "view/scaledcompose.h"

#include "tileset/scaledtileset.h"
#include "view/bandcomposer.h"
#include "view/hexrenderer.h"

#include <algorithm>

namespace qor {

void compose_scaled_area_into(QImage& target, const QORvars& s, const QRect& area,
                              const ScaledCompose& how, int threads) {
    const int scale = std::clamp(how.scale, 1, kMaxPictureScale);
    HexDrawing drawing;
    drawing.scale = scale;
    drawing.labels = how.labels;
    // Scale 1 draws from the tileset itself, so it is the screen's picture exactly.
    std::shared_ptr<const Tileset> pictures;
    if (scale > 1) {
        pictures = scaled_tileset(s.tiles, scale);
        drawing.pictures = pictures.get();
    }
    compose_drawn_area_into(target, s, area, drawing, threads);
}

} // namespace qor
