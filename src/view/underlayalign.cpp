// SPDX-License-Identifier: MIT
#include "view/underlayalign.h"

#include "model/hexgeometry.h"
#include "view/alignrefine.h"

#include <algorithm>
#include <cmath>

namespace qor {

// Lays an image under the map from pairs of image point and hex centre, and measures how far each
// point still misses. The number of pairs picks the path: none keeps the start, one shifts it,
// more replace it with a fit. A failed fit keeps the start and skips the refinement, yet its
// residuals are still measured.
UnderlayAlignment align_underlay(const QImage& image, const std::vector<UnderlayPoint>& points,
                                 const QTransform& start, int map_width, int map_height,
                                 bool refine) {
    UnderlayAlignment a;
    a.image_to_map = start;
    std::vector<PointPair> pairs;
    for (const UnderlayPoint& p : points)
        pairs.push_back({p.image, hex_centre(p.hex.col, p.hex.row)});
    if (pairs.size() == 1) {
        // The shift is in map pixels, so it is multiplied on the right, after `start`: a point
        // landing at (100, 40) for a centre at (130, 50) gives (30, 10).
        const QPointF shift = pairs[0].to - start.map(pairs[0].from);
        a.image_to_map = start * QTransform::fromTranslate(shift.x(), shift.y());
    } else if (pairs.size() >= 2) {
        const AffineFit fit = fit_points(pairs);
        if (!fit.ok()) {
            a.error = fit.error;
        } else {
            a.kind = fit.kind;
            a.image_to_map = fit.transform;
            if (refine) {
                const RefinedAlignment r =
                    refine_alignment(image, fit.transform, map_width, map_height);
                a.refined = r.refined;
                a.moved = r.moved;
                a.image_to_map = r.image_to_map;
            }
        }
    }
    double sum = 0;
    for (const PointPair& p : pairs) {
        const QPointF d = a.image_to_map.map(p.from) - p.to;
        a.residuals.push_back(std::hypot(d.x(), d.y()));
        sum += a.residuals.back() * a.residuals.back();
    }
    // Residuals of 3 and 4 give sqrt(25 / 2), about 3.54; without points the division would be 0 /
    // 0.
    a.rms = pairs.empty() ? 0 : std::sqrt(sum / double(pairs.size()));
    return a;
}

QTransform fitted_underlay(QSize image, int map_width, int map_height) {
    const QSize map = export_size(map_width, map_height);
    if (image.isEmpty())
        return {};
    // The smaller ratio keeps both sides inside: 2000 by 1000 on a 1000 by 800 map gives min(0.5,
    // 0.8) = 0.5.
    const double scale =
        std::min(double(map.width()) / image.width(), double(map.height()) / image.height());
    return QTransform::fromScale(scale, scale);
}

} // namespace qor
