// SPDX-License-Identifier: MIT
#include "model/affinefit.h"

#include <cmath>
#include <optional>

namespace qor {

namespace {

/// The `from` points spread along their thinnest direction by less than this share of
/// their spread along the widest count as lying on one line (about 1 in 50).
constexpr double kThinSpread = 0.02;
/// A fit whose scale (the square root of the determinant) is below this share of the
/// typical scale of the pairs flattens the image.
constexpr double kFlatScale = 1e-6;

struct Means {
    QPointF from, to;
};

Means means_of(const std::vector<PointPair>& pairs) {
    Means m;
    for (const PointPair& p : pairs) {
        m.from += p.from;
        m.to += p.to;
    }
    m.from /= double(pairs.size());
    m.to /= double(pairs.size());
    return m;
}

AffineFit failed(const QString& message) {
    AffineFit fit;
    fit.error = message;
    return fit;
}

/// Fills in the residuals and the RMS of `fit` over `pairs`, and refuses a transform
/// that mirrors or flattens.
AffineFit finished(AffineFit fit, const std::vector<PointPair>& pairs) {
    const QTransform& t = fit.transform;
    const double det = t.m11() * t.m22() - t.m12() * t.m21();
    const double scale =
        std::abs(t.m11()) + std::abs(t.m12()) + std::abs(t.m21()) + std::abs(t.m22());
    if (!std::isfinite(det) || std::abs(det) <= kFlatScale * scale * scale) {
        return failed(QStringLiteral("The points give no usable transform: check their hexes"));
    }
    if (det < 0) {
        return failed(QStringLiteral("The points would mirror the image: check their hexes"));
    }
    double sum = 0;
    fit.residuals.clear();
    for (const PointPair& p : pairs) {
        const QPointF d = t.map(p.from) - p.to;
        const double r = std::hypot(d.x(), d.y());
        fit.residuals.push_back(r);
        sum += r * r;
    }
    fit.rms = pairs.empty() ? 0 : std::sqrt(sum / double(pairs.size()));
    return fit;
}

/// Two pairs whose `from` or `to` points coincide give nothing to fit.
std::optional<QString> coincidence(const std::vector<PointPair>& pairs) {
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        for (std::size_t j = i + 1; j < pairs.size(); ++j) {
            const QPointF df = pairs[i].from - pairs[j].from;
            const QPointF dt = pairs[i].to - pairs[j].to;
            if (std::hypot(df.x(), df.y()) < 1e-9)
                return QStringLiteral("Points %1 and %2 are at the same place on the image")
                    .arg(i + 1)
                    .arg(j + 1);
            if (std::hypot(dt.x(), dt.y()) < 1e-9)
                return QStringLiteral("Points %1 and %2 are in the same hex").arg(i + 1).arg(j + 1);
        }
    }
    return std::nullopt;
}

} // namespace

AffineFit fit_similarity(const std::vector<PointPair>& pairs) {
    if (pairs.size() < 2)
        return failed(QStringLiteral("A fit needs at least two points"));
    if (const auto message = coincidence(pairs))
        return failed(*message);
    // With both point sets centred on their means, the similarity
    //     to = [a -b; b a] from
    // of least squares has a = sum(f . t) / sum(|f|^2) and b = sum(f x t) / sum(|f|^2).
    const Means m = means_of(pairs);
    double dot = 0, cross = 0, norm = 0;
    for (const PointPair& p : pairs) {
        const QPointF f = p.from - m.from;
        const QPointF t = p.to - m.to;
        dot += f.x() * t.x() + f.y() * t.y();
        cross += f.x() * t.y() - f.y() * t.x();
        norm += f.x() * f.x() + f.y() * f.y();
    }
    const double a = dot / norm;
    const double b = cross / norm;
    // x' = a x - b y + dx, y' = b x + a y + dy (QTransform's m21 multiplies y into x').
    const QPointF d =
        m.to - QPointF(a * m.from.x() - b * m.from.y(), b * m.from.x() + a * m.from.y());
    AffineFit fit;
    fit.kind = AffineFit::Kind::Similarity;
    fit.transform = QTransform(a, b, -b, a, d.x(), d.y());
    return finished(fit, pairs);
}

AffineFit fit_points(const std::vector<PointPair>& pairs) {
    if (pairs.size() < 3)
        return fit_similarity(pairs);
    if (const auto message = coincidence(pairs))
        return failed(*message);

    // Centred on the means, each output coordinate is a linear function of the input:
    //     t.x = p f.x + q f.y,   t.y = r f.x + s f.y,
    // whose least squares solve the 2 by 2 normal equations C [p q] = sum(f t.x), with
    // C = sum(f f^T), and the same for t.y.
    const Means m = means_of(pairs);
    double cxx = 0, cxy = 0, cyy = 0;
    double bx_x = 0, bx_y = 0, by_x = 0, by_y = 0;
    for (const PointPair& p : pairs) {
        const QPointF f = p.from - m.from;
        const QPointF t = p.to - m.to;
        cxx += f.x() * f.x();
        cxy += f.x() * f.y();
        cyy += f.y() * f.y();
        bx_x += f.x() * t.x();
        bx_y += f.y() * t.x();
        by_x += f.x() * t.y();
        by_y += f.y() * t.y();
    }
    // The eigenvalues of C are the spreads along the widest and the thinnest direction.
    const double half_trace = (cxx + cyy) / 2;
    const double root = std::sqrt(std::max(0.0, half_trace * half_trace - (cxx * cyy - cxy * cxy)));
    const double widest = half_trace + root;
    const double thinnest = half_trace - root;
    if (thinnest <= kThinSpread * kThinSpread * widest)
        return fit_similarity(pairs);

    const double det = cxx * cyy - cxy * cxy;
    const double p = (cyy * bx_x - cxy * bx_y) / det;
    const double q = (cxx * bx_y - cxy * bx_x) / det;
    const double r = (cyy * by_x - cxy * by_y) / det;
    const double s = (cxx * by_y - cxy * by_x) / det;
    const QPointF d =
        m.to - QPointF(p * m.from.x() + q * m.from.y(), r * m.from.x() + s * m.from.y());
    AffineFit fit;
    fit.kind = AffineFit::Kind::Affine;
    fit.transform = QTransform(p, r, q, s, d.x(), d.y());
    return finished(fit, pairs);
}

} // namespace qor
