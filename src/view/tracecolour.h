// SPDX-License-Identifier: MIT
#pragma once

#include <QRgb>

#include <vector>

namespace qor {

/// A colour in CIELAB (D65): lightness 0 to 100 and the two colour axes. Distances in
/// it follow what the eye sees far better than distances between RGB values.
struct LabColour {
    double l = 0, a = 0, b = 0;
    friend bool operator==(const LabColour&, const LabColour&) = default;
};

/// The CIELAB colour of an sRGB pixel.
LabColour lab_of(QRgb pixel);

/// The distance between two colours (CIE 1976 delta E: about 2 is the smallest
/// difference the eye sees side by side, 100 is black against white).
double colour_distance(const LabColour& x, const LabColour& y);

/// The colour of a part of a picture given as its pixels' colours, robust against a few
/// pixels of something else on it (a road, a label, a tree): the mean of the half of the
/// pixels nearest to the median colour of all. Black for no pixels.
LabColour typical_colour(std::vector<LabColour> pixels);

} // namespace qor
