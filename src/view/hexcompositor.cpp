// SPDX-License-Identifier: MIT
#include "view/hexcompositor.h"

#include "view/layerruns.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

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

    const int sx = x0 - at.x();
    const int sx_end = x1 - at.x();
    const qsizetype target_stride = target.bytesPerLine();
    const qsizetype picture_stride = picture.bytesPerLine();
    uchar* target_row = target.bits() + y0 * target_stride + qsizetype(x0) * 4;
    const uchar* picture_row = picture.constBits() + (y0 - at.y()) * picture_stride;
    const LayerRuns& layer = layer_runs(picture, mask);
    const qsizetype mask_stride = mask.bytesPerLine();
    const uchar* mask_row = mask.constBits() + (y0 - at.y()) * mask_stride;

    // The mask keeps the map where it is white and clears it where it is black; the
    // picture, black outside its shape, then fills the cleared pixels. Only the runs
    // where the layer changes anything are visited.
    for (int y = y0; y < y1; ++y) {
        auto* d = reinterpret_cast<std::uint32_t*>(target_row); // at picture column sx
        const auto* s = reinterpret_cast<const std::uint32_t*>(picture_row);
        const auto* m = reinterpret_cast<const std::uint32_t*>(mask_row);
        const std::size_t ly = std::size_t(y - at.y());
        for (std::uint32_t r = layer.row_start[ly]; r < layer.row_start[ly + 1]; ++r) {
            const LayerRuns::Run& run = layer.runs[r];
            const int a = std::max<int>(run.x0, sx);
            const int b = std::min<int>(run.x1, sx_end);
            if (a >= b)
                continue;
            if (run.copy) {
                std::memcpy(d + (a - sx), s + a, std::size_t(b - a) * 4);
            } else {
                for (int i = a; i < b; ++i)
                    d[i - sx] = (d[i - sx] & m[i]) | s[i];
            }
        }
        target_row += target_stride;
        picture_row += picture_stride;
        mask_row += mask_stride;
    }
}

} // namespace qor
