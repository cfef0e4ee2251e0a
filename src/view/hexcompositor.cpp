// SPDX-License-Identifier: MIT
#include "view/hexcompositor.h"

#include <algorithm>
#include <cstdint>

namespace qor {

void Paint_Hex(QImage& target, const QImage& picture, const QImage& mask, QPoint at) {
    if (picture.isNull() || mask.isNull() || target.isNull())
        return;
    // Every picture here is 32 bits per pixel; anything else is not ours to convert.
    if (picture.depth() != 32 || mask.depth() != 32 || target.depth() != 32)
        return;

    // Clip the layer's box (the part that both picture and mask cover) to the target.
    const int width = std::min(picture.width(), mask.width());
    const int height = std::min(picture.height(), mask.height());
    const int x0 = std::max(at.x(), 0);
    const int y0 = std::max(at.y(), 0);
    const int x1 = std::min(at.x() + width, target.width());
    const int y1 = std::min(at.y() + height, target.height());
    if (x0 >= x1 || y0 >= y1)
        return;

    const int span = x1 - x0;
    const int sx = x0 - at.x();
    const qsizetype target_stride = target.bytesPerLine();
    const qsizetype picture_stride = picture.bytesPerLine();
    const qsizetype mask_stride = mask.bytesPerLine();
    uchar* target_row = target.bits() + y0 * target_stride;
    const uchar* picture_row = picture.constBits() + (y0 - at.y()) * picture_stride;
    const uchar* mask_row = mask.constBits() + (y0 - at.y()) * mask_stride;

    for (int y = y0; y < y1; ++y) {
        auto* d = reinterpret_cast<std::uint32_t*>(target_row) + x0;
        const auto* s = reinterpret_cast<const std::uint32_t*>(picture_row) + sx;
        const auto* m = reinterpret_cast<const std::uint32_t*>(mask_row) + sx;
        // The mask keeps the map where it is white and clears it where it is black;
        // the picture, black outside its shape, then fills the cleared pixels.
        for (int i = 0; i < span; ++i)
            d[i] = (d[i] & m[i]) | s[i];
        target_row += target_stride;
        picture_row += picture_stride;
        mask_row += mask_stride;
    }
}

} // namespace qor
