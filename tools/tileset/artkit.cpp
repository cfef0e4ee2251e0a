// SPDX-License-Identifier: MIT
#include "artkit.h"

#include "hexshape.h"

#include <algorithm>
#include <cmath>

namespace art {

// Supplies the pixel steps between drawing a tile and placing it. finish cuts a Canvas layer into
// a picture and a mask, enforce_mask_rule restores black under the white parts of the mask, and
// compose depends on that, because its OR would let stray colour through. The noise starts at
// hash01, whose unsigned arithmetic wraps by definition, and smooth_noise blends its values. No
// state is kept between calls.
double hash01(int x, int y, int seed) {
    std::uint32_t h = std::uint32_t(x) * 374761393u + std::uint32_t(y) * 668265263u +
                      std::uint32_t(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // The low 24 bits over 2^24 fit a double exactly, and the largest, 0xffffff, still stays below
    // 1.
    return double(h & 0xffffffu) / double(0x1000000);
}

double smooth_noise(double x, double y, double cell, int seed) {
    const double fx = x / cell;
    const double fy = y / cell;
    // Floor keeps the fraction in range left of zero: x = -3 with cell 10 gives ix = -1 and tx =
    // 0.7, where a plain cast would give 0 and -0.3.
    const int ix = int(std::floor(fx));
    const int iy = int(std::floor(fy));
    const double tx = fx - ix;
    const double ty = fy - iy;
    // This curve is flat at 0 and 1, so neighbouring cells join without a crease; tx = 0.25
    // becomes 0.15625.
    const double sx = tx * tx * (3 - 2 * tx);
    const double sy = ty * ty * (3 - 2 * ty);
    const double a = hash01(ix, iy, seed);
    const double b = hash01(ix + 1, iy, seed);
    const double c = hash01(ix, iy + 1, seed);
    const double d = hash01(ix + 1, iy + 1, seed);
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

QColor tint(const QColor& c, double f) {
    auto channel = [f](int v) {
        // For v = 200, f = 0.5 gives 227.5, rounded to 228, and f = -0.5 gives 100.
        const double out = f >= 0 ? v + (255 - v) * f : v * (1 + f);
        return std::clamp(int(std::lround(out)), 0, 255);
    };
    return QColor(channel(c.red()), channel(c.green()), channel(c.blue()));
}

Tile finish(const Canvas& layer, bool clip_to_hex) {
    const int scale = layer.scale();
    const QImage argb = layer.straight();
    Tile tile{QImage(argb.size(), QImage::Format_RGB32), QImage(argb.size(), QImage::Format_RGB32)};
    for (int y = 0; y < argb.height(); ++y) {
        const auto* src = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        auto* pic = reinterpret_cast<QRgb*>(tile.picture.scanLine(y));
        auto* msk = reinterpret_cast<QRgb*>(tile.mask.scanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            const bool inside = !clip_to_hex || hex_contains(x, y, scale);
            // Masks have no partial cover, so alpha 127 drops the pixel and 128 keeps it whole.
            const bool covered = inside && qAlpha(src[x]) >= 128;
            pic[x] = covered ? (src[x] | 0xff000000u) : 0xff000000u;
            msk[x] = covered ? 0xff000000u : 0xffffffffu;
        }
    }
    return tile;
}

void paste(QImage& sheet, const QImage& piece, QPoint at) {
    for (int y = 0; y < piece.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(piece.constScanLine(y));
        // Nothing is clipped here, unlike in compose: the piece must lie wholly inside the sheet.
        auto* to = reinterpret_cast<QRgb*>(sheet.scanLine(at.y() + y)) + at.x();
        std::copy(from, from + piece.width(), to);
    }
}

int enforce_mask_rule(Tile& tile) {
    int broken = 0;
    for (int y = 0; y < tile.picture.height(); ++y) {
        auto* pic = reinterpret_cast<QRgb*>(tile.picture.scanLine(y));
        const auto* msk = reinterpret_cast<const QRgb*>(tile.mask.constScanLine(y));
        for (int x = 0; x < tile.picture.width(); ++x) {
            // Only the colour bits count; the top byte of an RGB32 pixel carries none.
            if ((msk[x] & 0xffffffu) != 0xffffffu)
                continue;
            if ((pic[x] & 0xffffffu) != 0)
                ++broken;
            pic[x] = 0xff000000u;
        }
    }
    return broken;
}

// A black mask pixel clears the target's colour for the picture to fill; a white one keeps it, and
// OR with black changes nothing. Parts beyond the target's edges are skipped, so x0 and y0 may be
// negative.
void compose(QImage& target, const Tile& tile, int x0, int y0) {
    for (int y = 0; y < tile.picture.height(); ++y) {
        const int ty = y0 + y;
        if (ty < 0 || ty >= target.height())
            continue;
        auto* dst = reinterpret_cast<QRgb*>(target.scanLine(ty));
        const auto* pic = reinterpret_cast<const QRgb*>(tile.picture.constScanLine(y));
        const auto* msk = reinterpret_cast<const QRgb*>(tile.mask.constScanLine(y));
        for (int x = 0; x < tile.picture.width(); ++x) {
            const int tx = x0 + x;
            if (tx >= 0 && tx < target.width())
                dst[tx] = (dst[tx] & msk[x]) | pic[x];
        }
    }
}

void black_outside_hex(QImage& picture, int scale) {
    for (int y = 0; y < picture.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            if (!hex_contains(x, y, scale))
                line[x] = 0xff000000u;
    }
}

} // namespace art
