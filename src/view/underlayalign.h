// SPDX-License-Identifier: MIT
#pragma once

#include "model/affinefit.h"
#include "model/underlay.h"

#include <QImage>
#include <QString>
#include <QTransform>

#include <vector>

namespace qor {

/// How an underlay lies under the map after its reference points were given.
struct UnderlayAlignment {
    QTransform image_to_map; ///< the transform to draw and trace the image with
    AffineFit::Kind kind = AffineFit::Kind::None; ///< the fit through the points
    bool refined = false;          ///< the hex edges on the image moved it (refine_alignment())
    double moved = 0;              ///< how far the refinement moved the furthest hex centre
    std::vector<double> residuals; ///< per point: from where it lies on the map to its hex's
                                   ///< centre, in map pixels
    double rms = 0;                ///< root mean square of the residuals
    QString error;                 ///< why the points give no transform (start kept)
    bool ok() const { return error.isEmpty(); }
};

/// Lays `image` under a map of map_width by map_height hexes by `points`:
///  - none: `start` as it is;
///  - one: `start` moved so that the point lies on its hex's centre;
///  - two: the similarity through both; three or more: the affine fit (fit_points());
///  - then, with `refine`, refine_alignment() by the hex edges on the image.
/// The residuals are those of the final transform. Points that give no transform (two
/// at one place, a mirrored fit) keep `start` and say why.
UnderlayAlignment align_underlay(const QImage& image, const std::vector<UnderlayPoint>& points,
                                 const QTransform& start, int map_width, int map_height,
                                 bool refine);

/// Where a new underlay first lies: scaled evenly to fit the picture of a map of
/// map_width by map_height hexes, its top-left corner on the map's.
QTransform fitted_underlay(QSize image, int map_width, int map_height);

} // namespace qor
