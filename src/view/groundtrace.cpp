// SPDX-License-Identifier: MIT
#include "view/groundtrace.h"

#include "model/hexgeometry.h"
#include "view/bandcomposer.h"

#include <QPointF>

#include <algorithm>
#include <cmath>
#include <optional>

namespace qor {

namespace {

/// The share of the hexagon around its centre in which the ground alone is judged, and
/// in which anything is read at all.
constexpr double kInnerShare = 0.6;
constexpr double kOuterShare = 0.85;
/// Map pixels between sample points.
constexpr int kSampleStep = 2;
/// A feature must cover this share of the inner points, and leave this many points of
/// ground, to be told apart.
constexpr int kMinCoveredSixths = 1;
constexpr int kMinGroundSeen = 20;

/// True when `p` (relative to the hex centre) lies in the hexagon shrunk to `share`:
///
///          ______          corners (from the centre) at (+-15, +-25.5) and (+-29.5, 0);
///         /      \         a point is inside when |y| <= 25.5 and it is on the inner
///        <   +    >        side of the slanted edge through (15, 25.5) and (29.5, 0),
///         \______/         i.e. 25.5 |x| + 14.5 |y| <= 25.5 * 29.5.
bool in_hexagon(QPoint p, double share) {
    const double x = std::abs(p.x()) / share;
    const double y = std::abs(p.y()) / share;
    return y <= 25.5 && 25.5 * x + 14.5 * y <= 25.5 * 29.5;
}

struct SampleOffsets {
    std::vector<QPoint> points;
    int inner = 0;
};

const SampleOffsets& offsets() {
    static const SampleOffsets o = [] {
        SampleOffsets s;
        std::vector<QPoint> outer;
        for (int y = -26; y <= 26; y += kSampleStep) {
            for (int x = -30; x <= 30; x += kSampleStep) {
                if (in_hexagon(QPoint(x, y), kInnerShare))
                    s.points.emplace_back(x, y);
                else if (in_hexagon(QPoint(x, y), kOuterShare))
                    outer.emplace_back(x, y);
            }
        }
        s.inner = int(s.points.size());
        s.points.insert(s.points.end(), outer.begin(), outer.end());
        return s;
    }();
    return o;
}

/// The image between its four nearest pixels at image point `q` (pixel (i, j) has its
/// centre at i + 0.5, j + 0.5); nothing off the image or on a transparent part.
std::optional<QRgb> sample(const QImage& image, QPointF q) {
    const int w = image.width();
    const int h = image.height();
    if (!(q.x() >= 0 && q.y() >= 0 && q.x() < w && q.y() < h))
        return std::nullopt;
    const double u = std::clamp(q.x() - 0.5, 0.0, double(w - 1));
    const double v = std::clamp(q.y() - 0.5, 0.0, double(h - 1));
    const int i0 = int(u);
    const int j0 = int(v);
    const int i1 = std::min(i0 + 1, w - 1);
    const int j1 = std::min(j0 + 1, h - 1);
    const double fx = u - i0;
    const double fy = v - j0;
    const auto* row0 = reinterpret_cast<const QRgb*>(image.constScanLine(j0));
    const auto* row1 = reinterpret_cast<const QRgb*>(image.constScanLine(j1));
    const QRgb p00 = row0[i0], p10 = row0[i1], p01 = row1[i0], p11 = row1[i1];
    if (image.hasAlphaChannel() && qAlpha(p00) < 128)
        return std::nullopt;
    const auto mix = [&](int (*channel)(QRgb)) {
        const double top = channel(p00) * (1 - fx) + channel(p10) * fx;
        const double bottom = channel(p01) * (1 - fx) + channel(p11) * fx;
        return std::clamp(int(std::lround(top * (1 - fy) + bottom * fy)), 0, 255);
    };
    return qRgb(mix(qRed), mix(qGreen), mix(qBlue));
}

/// The picture pixel at sample point `i` of a hex picture.
QPoint picture_point(int i) {
    // The hex's centre (29.5, 25.5) is the middle of picture pixel (29, 25); whole
    // offsets from it fall on the middles of pixels.
    return QPoint(kHexPictureWidth / 2, kHexPictureHeight / 2) + offsets().points[std::size_t(i)];
}

/// True when the mask leaves the map showing all around picture pixel `p`.
bool clear_around(const QImage& mask, QPoint p) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (const QPoint q = p + QPoint(dx, dy); mask.valid(q) && in_mask_shape(mask.pixel(q)))
                return false;
    return true;
}

LabColour typical_at(const QImage& picture, const std::vector<int>& points) {
    std::vector<LabColour> pixels;
    for (int i : points)
        if (picture.valid(picture_point(i)))
            pixels.push_back(lab_of(picture.pixel(picture_point(i))));
    return typical_colour(std::move(pixels));
}

/// The colours read at the points of `points`, those on the image.
LabColour typical_of(const std::vector<std::optional<LabColour>>& read,
                     const std::vector<int>& points, std::vector<LabColour>& scratch) {
    scratch.clear();
    for (int i : points)
        if (read[std::size_t(i)])
            scratch.push_back(*read[std::size_t(i)]);
    return typical_colour(scratch);
}

/// The best match for one hex whose sample points read `read`.
TracedHex match_hex(const std::vector<std::optional<LabColour>>& read, const TracePalette& p,
                    const std::vector<int>& inner) {
    TracedHex best;
    std::vector<LabColour> scratch;
    const LabColour plain = typical_of(read, inner, scratch);
    for (std::size_t g = 0; g < p.grounds.size(); ++g) {
        const double d = colour_distance(plain, p.grounds[g]);
        if (best.ground < 0 || d < best.distance)
            best = {{}, int(g), -1, d};
    }
    for (const TracePalette::Feature& f : p.features) {
        const LabColour on = typical_of(read, f.covered, scratch);
        const double n_on = double(scratch.size());
        const LabColour around = typical_of(read, f.ground_seen, scratch);
        const double n_around = double(scratch.size());
        if (n_on == 0 || n_around == 0)
            continue;
        const double feature_distance = colour_distance(on, f.colour);
        for (std::size_t g = 0; g < f.grounds.size(); ++g) {
            const double d =
                (n_on * feature_distance + n_around * colour_distance(around, f.grounds[g])) /
                (n_on + n_around);
            if (d < best.distance)
                best = {{}, int(g), f.index, d};
        }
    }
    return best;
}

/// The numbers of the inner sample points.
std::vector<int> inner_points() {
    std::vector<int> inner(std::size_t(offsets().inner));
    for (int i = 0; i < offsets().inner; ++i)
        inner[std::size_t(i)] = i;
    return inner;
}

} // namespace

const std::vector<QPoint>& hex_sample_offsets() {
    return offsets().points;
}

int inner_sample_count() {
    return offsets().inner;
}

TracePalette trace_palette(const Tileset& tiles) {
    TracePalette palette;
    const std::vector<int> inner = inner_points();
    for (const groundset& g : tiles.groundsets)
        palette.grounds.push_back(typical_at(g.sprite, inner));

    const int count = int(hex_sample_offsets().size());
    for (int f = 0; f < tiles.feature_count(); ++f) {
        const featureset& set = tiles.featuresets[std::size_t(f)];
        TracePalette::Feature feature;
        feature.index = f;
        for (int i = 0; i < count; ++i) {
            const QPoint p = picture_point(i);
            if (i < inner_sample_count() && set.mask.valid(p) && in_mask_shape(set.mask.pixel(p)))
                feature.covered.push_back(i);
            else if (clear_around(set.mask, p))
                feature.ground_seen.push_back(i);
        }
        if (int(feature.covered.size()) * 6 < kMinCoveredSixths * inner_sample_count() ||
            int(feature.ground_seen.size()) < kMinGroundSeen)
            continue;
        feature.colour = typical_at(set.sprite, feature.covered);
        for (const groundset& g : tiles.groundsets)
            feature.grounds.push_back(typical_at(g.sprite, feature.ground_seen));
        palette.features.push_back(std::move(feature));
    }
    return palette;
}

GroundTrace trace_grounds(const QImage& image, const QTransform& image_to_map, int map_width,
                          int map_height, const TracePalette& palette, double tolerance) {
    GroundTrace trace;
    const int w = std::max(0, map_width);
    const int h = std::max(0, map_height);
    trace.hexes.resize(std::size_t(w) * std::size_t(h));
    for (int c = 1; c <= w; ++c)
        for (int r = 1; r <= h; ++r)
            trace.hexes[std::size_t(c - 1) * h + (r - 1)].hex = {c, r};
    bool invertible = false;
    const QTransform map_to_image = image_to_map.inverted(&invertible);
    if (!invertible || image.isNull() || palette.grounds.empty()) {
        trace.off_image = int(trace.hexes.size());
        return trace;
    }
    // The offsets as steps on the image: the transform is affine, so every hex shares them.
    std::vector<QPointF> steps;
    const QPointF origin = map_to_image.map(QPointF(0, 0));
    for (const QPoint& o : hex_sample_offsets())
        steps.push_back(map_to_image.map(QPointF(o)) - origin);
    const std::vector<int> inner = inner_points();

    run_jobs(w, [&](int index) {
        std::vector<std::optional<LabColour>> read(steps.size());
        for (int row = 1; row <= h; ++row) {
            const QPointF at = map_to_image.map(hex_centre(index + 1, row));
            std::size_t on_image = 0;
            for (std::size_t i = 0; i < steps.size(); ++i) {
                const std::optional<QRgb> pixel = sample(image, at + steps[i]);
                read[i] = pixel ? std::optional(lab_of(*pixel)) : std::nullopt;
                on_image += pixel.has_value();
            }
            TracedHex& t = trace.hexes[std::size_t(index) * h + (row - 1)];
            if (on_image * 2 < steps.size())
                continue;
            const TracedHex best = match_hex(read, palette, inner);
            t.distance = best.distance;
            if (best.distance <= tolerance) {
                t.ground = best.ground;
                t.feature = best.feature;
            }
        }
    });
    for (const TracedHex& t : trace.hexes) {
        if (t.distance < 0)
            ++trace.off_image;
        else if (t.ground < 0)
            ++trace.too_far;
    }
    return trace;
}

} // namespace qor
