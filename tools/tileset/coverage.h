// SPDX-License-Identifier: MIT
#pragma once

#include <QPolygonF>
#include <QRect>
#include <QSize>

#include <array>
#include <cstdint>
#include <vector>

/// Our own rasteriser: which parts of each pixel a shape covers, decided with integers
/// only, so that the same shape gives the same pixels on every machine.
namespace art {

/// Closed polygons in pixel coordinates, filled together, by default by the non-zero
/// rule: a point is inside when the polygons wind round it at all. Pieces that all run
/// the same way round therefore fill their union.
using Outline = std::vector<QPolygonF>;

/// Corners are snapped to this fraction of a pixel before anything else is decided.
inline constexpr int kSnap = 256;
/// Sub-samples per pixel along each axis: a pixel holds 16 by 16 of them.
inline constexpr int kSamples = 16;
inline constexpr int kFullCover = kSamples * kSamples;

/// The sub-samples of each pixel that a shape covers, over the pixels of a box.
///
/// A smooth shape is sampled at the centres of a fixed 16 by 16 grid in every pixel; a
/// sharp one at the pixel centre only, which then covers the whole pixel or none of it.
/// Samples on an edge belong to the shape when the edge is on their left or above them.
/// Coverages combine sample by sample (union, intersection, difference), which is exact.
class Coverage {
public:
    Coverage() = default;

    /// The coverage of `outline` on a canvas of `canvas` pixels, filled by `rule`.
    static Coverage of(const Outline& outline, QSize canvas, bool smooth = true,
                       Qt::FillRule rule = Qt::WindingFill);

    QRect box() const { return box_; }
    bool empty() const { return box_.isEmpty(); }
    /// Covered samples of pixel (x, y), 0 to kFullCover; 0 outside the box.
    int count(int x, int y) const;

    /// Keeps only the samples that `other` covers as well.
    void intersect(const Coverage& other);
    /// Drops the samples that `other` covers.
    void subtract(const Coverage& other);

private:
    /// One pixel: a row of 16 sample bits for each of its 16 sample rows.
    using Cell = std::array<std::uint16_t, kSamples>;

    explicit Coverage(QRect box);
    Cell* cell(int x, int y);
    const Cell* cell(int x, int y) const;
    void set_span(int sample_row, int first, int end, bool smooth);

    QRect box_;
    std::vector<Cell> cells_;
};

} // namespace art
