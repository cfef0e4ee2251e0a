// SPDX-License-Identifier: MIT
#include "view/alignrefine.h"

#include "model/hexgeometry.h"
#include "model/hexshape.h"
#include "tileset/tilesetrecords.h"
#include "view/bandcomposer.h"

#include <QPointF>

#include <array>
#include <cmath>
#include <vector>

namespace qor {

namespace {

/// A point on a hex edge and the edge's outward normal (map pixels).
struct EdgePoint {
    QPointF at;
    QPointF normal;
};

/// Places along each edge, as shares of its length (the corners are left out: three
/// hexes meet there).
constexpr std::array<double, 5> kAlongEdge = {0.2, 0.35, 0.5, 0.65, 0.8};
/// Edge points read at most; a larger map reads a regular selection of its hexes.
constexpr int kMaxEdgePoints = 8000;

/// One pass of the search: colours are compared across a band of `reach` map pixels on
/// either side of each edge, read at kReads places on each side; the search steps the
/// control points by `first_step` pixels, halving down to `last_step`.
struct Pass {
    double reach;
    double first_step;
    double last_step;
    bool all_points;
};
constexpr std::array<Pass, 3> kPasses = {
    {{4, 1, 0.25, false}, {2, 0.5, 0.1, false}, {1, 0.25, 0.06, true}}};
constexpr int kReads = 4;

/// The edges of every hex (a selection on a large map): sides 1 to 3 of each hex, which
/// it shares with the hexes after it, and sides 4 to 6 where no hex lies across them.
std::vector<EdgePoint> edge_points(int map_width, int map_height) {
    std::vector<EdgePoint> points;
    const long hexes = long(map_width) * map_height;
    const long per_hex = 3 * long(kAlongEdge.size());
    const int stride = int(std::max(1L, hexes * per_hex / kMaxEdgePoints));
    long index = 0;
    const QPointF middle(kHexPictureWidth / 2.0, kHexPictureHeight / 2.0);
    for (int col = 1; col <= map_width; ++col) {
        for (int row = 1; row <= map_height; ++row, ++index) {
            const bool border = col == 1 || row == 1 || col == map_width || row == map_height;
            if (!border && index % stride != 0)
                continue;
            const QPointF centre = hex_centre(col, row);
            for (int s = 1; s <= 6; ++s) {
                const HexCoord across = neighbour(col, row, s);
                const bool on_map = across.col >= 1 && across.col <= map_width && across.row >= 1 &&
                                    across.row <= map_height;
                if (s > 3 && on_map)
                    continue;
                const QPointF a = kHexCorners[std::size_t((s + 5) % 6)] - middle;
                const QPointF b = kHexCorners[std::size_t(s % 6)] - middle;
                const QPointF along = b - a;
                const double length = std::hypot(along.x(), along.y());
                // Clockwise corners in y-down coordinates: the outward normal of the edge
                // from a to b points to the left of its direction, (dy, -dx).
                const QPointF normal(along.y() / length, -along.x() / length);
                for (double t : kAlongEdge)
                    points.push_back({centre + a + along * t, normal});
            }
        }
    }
    return points;
}

/// The image between its four nearest pixels, as three channels; false off the image.
bool sample(const QImage& image, QPointF q, std::array<float, 3>& out) {
    const int w = image.width();
    const int h = image.height();
    if (!(q.x() >= 0.5 && q.y() >= 0.5 && q.x() < w - 0.5 && q.y() < h - 0.5))
        return false;
    const double u = q.x() - 0.5;
    const double v = q.y() - 0.5;
    const int i0 = std::min(int(u), w - 2);
    const int j0 = std::min(int(v), h - 2);
    const float fx = float(u - i0);
    const float fy = float(v - j0);
    const auto* row0 = reinterpret_cast<const QRgb*>(image.constScanLine(j0)) + i0;
    const auto* row1 = reinterpret_cast<const QRgb*>(image.constScanLine(j0 + 1)) + i0;
    const auto mix = [&](int shift) {
        const auto c = [&](QRgb p) { return float((p >> shift) & 0xff); };
        const float top = c(row0[0]) + (c(row0[1]) - c(row0[0])) * fx;
        const float bottom = c(row1[0]) + (c(row1[1]) - c(row1[0])) * fx;
        return top + (bottom - top) * fy;
    };
    out = {mix(16), mix(8), mix(0)};
    return true;
}

/// The summed change of colour across the edges `points` that `map_to_image` puts on
/// the image, and how many of them lie on it.
std::pair<double, long> contrast_sum(const QImage& image, const EdgePoint* points,
                                     std::size_t count, const QTransform& map_to_image,
                                     double reach) {
    const QPointF origin = map_to_image.map(QPointF(0, 0));
    double sum = 0;
    long counted = 0;
    for (const EdgePoint* e = points; e != points + count; ++e) {
        const QPointF at = map_to_image.map(e->at);
        const QPointF step = map_to_image.map(e->normal * (reach / kReads)) - origin;
        std::array<float, 3> inside{}, outside{}, c{};
        bool ok = true;
        for (int k = 1; k <= kReads && ok; ++k) {
            ok = sample(image, at - step * (k - 0.5), c);
            for (int i = 0; i < 3; ++i)
                inside[i] += c[i];
            ok = ok && sample(image, at + step * (k - 0.5), c);
            for (int i = 0; i < 3; ++i)
                outside[i] += c[i];
        }
        if (!ok)
            continue;
        sum += (std::abs(outside[0] - inside[0]) + std::abs(outside[1] - inside[1]) +
                std::abs(outside[2] - inside[2])) /
               kReads;
        ++counted;
    }
    return {sum, counted};
}

/// The mean change of colour across the edges that `map_to_image` puts on the image,
/// the points shared out among the composing threads.
double contrast(const QImage& image, const std::vector<EdgePoint>& points,
                const QTransform& map_to_image, double reach) {
    constexpr std::size_t kChunk = 1024;
    const int chunks = int((points.size() + kChunk - 1) / kChunk);
    std::vector<std::pair<double, long>> parts(std::size_t(std::max(chunks, 0)));
    run_jobs(chunks, [&](int i) {
        const std::size_t first = std::size_t(i) * kChunk;
        parts[std::size_t(i)] =
            contrast_sum(image, points.data() + first, std::min(kChunk, points.size() - first),
                         map_to_image, reach);
    });
    double sum = 0;
    long counted = 0;
    for (const auto& [s, n] : parts) {
        sum += s;
        counted += n;
    }
    return counted ? sum / double(counted) : 0;
}

/// The transform that takes image points `q` to map points `m`.
QTransform through(const std::array<QPointF, 3>& q, const std::array<QPointF, 3>& m) {
    const QTransform from(q[1].x() - q[0].x(), q[1].y() - q[0].y(), q[2].x() - q[0].x(),
                          q[2].y() - q[0].y(), q[0].x(), q[0].y());
    const QTransform to(m[1].x() - m[0].x(), m[1].y() - m[0].y(), m[2].x() - m[0].x(),
                        m[2].y() - m[0].y(), m[0].x(), m[0].y());
    return from.inverted() * to;
}

} // namespace

RefinedAlignment refine_alignment(const QImage& image, const QTransform& image_to_map,
                                  int map_width, int map_height) {
    RefinedAlignment result{image_to_map, false, 0};
    bool invertible = false;
    const QTransform map_to_image = image_to_map.inverted(&invertible);
    if (!invertible || image.width() < 2 || image.height() < 2 || map_width < 1 || map_height < 1)
        return result;
    const std::vector<EdgePoint> points = edge_points(map_width, map_height);
    // The wide passes only bring the edges near: a third of the points do for them.
    std::vector<EdgePoint> some;
    for (std::size_t i = 0; i < points.size(); i += 3)
        some.push_back(points[i]);

    // The transform is moved by the map places of three image points: those that lie
    // under three corners of the map now. Each of the six numbers is stepped up and down
    // in turn, a step kept when it gains contrast, the step halved when none does.
    const QSize size = export_size(map_width, map_height);
    const std::array<QPointF, 3> corners = {QPointF(0, 0), QPointF(size.width(), 0),
                                            QPointF(0, size.height())};
    std::array<QPointF, 3> q{};
    for (std::size_t i = 0; i < 3; ++i)
        q[i] = map_to_image.map(corners[i]);
    std::array<QPointF, 3> m = corners;
    const auto score = [&](const std::array<QPointF, 3>& at, const Pass& pass) {
        return contrast(image, pass.all_points ? points : some, through(q, at).inverted(),
                        pass.reach);
    };

    const double start = score(m, kPasses.back());
    for (const Pass& pass : kPasses) {
        double best = score(m, pass);
        for (double step = pass.first_step; step >= pass.last_step; step /= 2) {
            bool gained = true;
            while (gained) {
                gained = false;
                for (int k = 0; k < 6; ++k) {
                    for (double sign : {1.0, -1.0}) {
                        std::array<QPointF, 3> tried = m;
                        QPointF& p = tried[std::size_t(k / 2)];
                        (k % 2 == 0 ? p.rx() : p.ry()) += sign * step;
                        const double s = score(tried, pass);
                        if (s > best) {
                            best = s;
                            m = tried;
                            gained = true;
                            break;
                        }
                    }
                }
            }
        }
    }

    const QTransform refined = through(q, m);
    // How far the hex centres moved: an affine change moves them most at a corner.
    const QPointF far_corner(size.width(), size.height());
    double moved = 0;
    for (const QPointF& c : {corners[0], corners[1], corners[2], far_corner}) {
        const QPointF d = refined.map(map_to_image.map(c)) - c;
        moved = std::max(moved, std::hypot(d.x(), d.y()));
    }
    if (score(m, kPasses.back()) <= start || moved > kMaxRefineMove)
        return result;
    return {refined, true, moved};
}

} // namespace qor
