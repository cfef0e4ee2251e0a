// SPDX-License-Identifier: MIT
#include "view/texthalo.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace qor {

namespace {

// Chamfer steps, in fifths of a pixel: across (5), diagonally (7) and a knight's move
// (11). Each pass looks at the neighbours already passed:
//
//      forward pass            backward pass
//      .  11 .  11 .           .  .  .  .  .
//      11 7  5  7  11          .  .  .  .  .
//      .  5  p  .  .           .  .  p  5  .
//      .  .  .  .  .           11 7  5  7  11
//      .  .  .  .  .           .  11 .  11 .
constexpr int kAcross = 5, kDiagonal = 7, kKnight = 11;
constexpr int kUnit = 5;
/// Letters' pixels at least this opaque (of 255) start the distances.
constexpr int kLetterAlpha = 128;
constexpr double kFaintShare = 0.4;

} // namespace

QImage halo_picture(const QImage& letters, QRgb colour, double solid, double faint) {
    const int w = letters.width(), h = letters.height();
    QImage out(w, h, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    if (w == 0 || h == 0)
        return out;
    // Distances beyond the faint reach are all "far": they never need more than that.
    const int far = int(std::ceil((faint + 2) * kUnit));
    const int pad = 2; // room for the knight's moves at the edges
    const int stride = w + 2 * pad;
    std::vector<std::uint16_t> d(std::size_t(stride) * std::size_t(h + 2 * pad),
                                 std::uint16_t(far));
    const auto at = [&](int x, int y) -> std::uint16_t& {
        return d[std::size_t(y + pad) * std::size_t(stride) + std::size_t(x + pad)];
    };
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(letters.constScanLine(y));
        for (int x = 0; x < w; ++x)
            if (qAlpha(row[x]) >= kLetterAlpha)
                at(x, y) = 0;
    }
    // Each pass first takes, for a whole row, the steps from the rows already passed
    // (which the compiler can do many pixels at a time), then walks the row for the
    // step from the pixel just passed.
    using Cell = std::uint16_t;
    const auto row_of = [&](int y) { return &at(0, y); };
    // One row against the row before it (`near`, `step` rows away: -1 forward, 1
    // backward) and the one before that (`next`): in 16 bits, without branches.
    const auto from_rows = [&](Cell* r, const Cell* near, const Cell* next) {
        for (int x = 0; x < w; ++x) {
            const Cell across = Cell(near[x] + kAcross);
            const Cell diagonal = Cell(std::min(near[x - 1], near[x + 1]) + kDiagonal);
            const Cell knight = Cell(
                std::min(std::min(next[x - 1], next[x + 1]), std::min(near[x - 2], near[x + 2])) +
                kKnight);
            r[x] = std::min(std::min(r[x], across), std::min(diagonal, knight));
        }
    };
    for (int y = 0; y < h; ++y) {
        Cell* r = row_of(y);
        from_rows(r, r - stride, r - 2 * stride);
        for (int x = 0; x < w; ++x)
            r[x] = std::min(r[x], Cell(r[x - 1] + kAcross));
    }
    for (int y = h - 1; y >= 0; --y) {
        Cell* r = row_of(y);
        from_rows(r, r + stride, r + 2 * stride);
        for (int x = w - 1; x >= 0; --x)
            r[x] = std::min(r[x], Cell(r[x + 1] + kAcross));
    }
    // The opacity at each distance, a pixel-wide ramp at each reach: looked up, not
    // worked out for every pixel. Distances run past `far` by the last step at most.
    std::vector<std::uint8_t> opacity(std::size_t(far) + kKnight + 1);
    for (int u = 0; u < int(opacity.size()); ++u) {
        const double dist = double(u) / kUnit;
        const double inner = std::clamp(solid + 0.5 - dist, 0.0, 1.0);
        const double outer = std::clamp(faint + 0.5 - dist, 0.0, 1.0) * kFaintShare;
        opacity[std::size_t(u)] = std::uint8_t(std::lround(255 * std::max(inner, outer)));
    }
    const int ca = qAlpha(colour), cr = qRed(colour), cg = qGreen(colour), cb = qBlue(colour);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const int a = opacity[at(x, y)] * ca / 255;
            if (a == 0)
                continue;
            row[x] = qRgba(cr * a / 255, cg * a / 255, cb * a / 255, a);
        }
    }
    return out;
}

} // namespace qor
