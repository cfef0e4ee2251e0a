// SPDX-License-Identifier: MIT
#pragma once

#include <QPointF>
#include <QString>
#include <QTransform>

#include <vector>

namespace qor {

/// A point known in two frames: where it is in the first (a place on a scanned image)
/// and where it belongs in the second (the centre of a hex on the map).
struct PointPair {
    QPointF from;
    QPointF to;
};

/// A transform fitted to pairs of points, with how well each pair fits it.
struct AffineFit {
    enum class Kind {
        None,       ///< no fit: `error` says why
        Similarity, ///< position, scale and rotation (two points, or points on one line)
        Affine,     ///< a full affine transform by least squares (three or more points)
    };
    Kind kind = Kind::None;
    QTransform transform;          ///< from -> to
    std::vector<double> residuals; ///< |transform(from) - to| of each pair, in `to` units
    double rms = 0;                ///< root mean square of the residuals
    QString error;                 ///< why there is no fit
    bool ok() const { return kind != Kind::None; }
};

/// Fits a transform that takes every pair's `from` to its `to`:
///  - two pairs: the similarity (position, scale, rotation, no mirror) through both;
///  - three or more: the full affine transform (also shear and a stretch in one
///    direction, as in a skewed scan) with the least sum of squared residuals; when the
///    `from` points lie on or close to one line, which leaves such a transform
///    undetermined across the line, the similarity of least squares instead.
/// Fails with a message for fewer than two pairs, two points at one place, and a fit
/// that mirrors or flattens the image (a mistyped hex, usually).
AffineFit fit_points(const std::vector<PointPair>& pairs);

/// The similarity of least squares for two or more pairs (see fit_points()).
AffineFit fit_similarity(const std::vector<PointPair>& pairs);

} // namespace qor
