// SPDX-License-Identifier: MIT
#include "view/tracecolour.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace qor {

namespace {

/// sRGB 0..255 to linear light, by table.
const std::array<double, 256>& linear_table() {
    // Built on the first call; the language makes the initialisation of a local static safe when
    // several threads arrive together.
    static const std::array<double, 256> table = [] {
        std::array<double, 256> t{};
        for (int i = 0; i < 256; ++i) {
            const double c = i / 255.0;
            // The straight part near black covers values up to 10 (10/255 is about 0.039); from 11
            // on the power curve applies.
            t[i] = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        }
        return t;
    }();
    return table;
}

// The cube root, replaced near zero by a line that meets it at e: both give 6/29 there. At 0 the
// line gives 16/116, which makes the lightness of black exactly 0.
double lab_f(double t) {
    constexpr double e = 216.0 / 24389.0;
    constexpr double k = 24389.0 / 27.0;
    return t > e ? std::cbrt(t) : (k * t + 16) / 116;
}

} // namespace

// Alpha is ignored. Dividing x and z by the white's values brings white to about 1 on all three,
// hence lightness 100 and both colour axes near 0; y needs no division because its weights already
// add up to 1.
LabColour lab_of(QRgb pixel) {
    const auto& lin = linear_table();
    const double r = lin[qRed(pixel)];
    const double g = lin[qGreen(pixel)];
    const double b = lin[qBlue(pixel)];
    // Linear sRGB to XYZ, relative to the D65 white.
    const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
    const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
    const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
    const double fx = lab_f(x), fy = lab_f(y), fz = lab_f(z);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

double colour_distance(const LabColour& x, const LabColour& y) {
    return std::sqrt((x.l - y.l) * (x.l - y.l) + (x.a - y.a) * (x.a - y.a) +
                     (x.b - y.b) * (x.b - y.b));
}

// Taken by value because the pixels are reordered here. For lightnesses 50, 52, 51 and 90 the
// median is 52, the nearest two are 52 and 51, and the result is 51.5, where a plain mean would
// give 60.75.
LabColour typical_colour(std::vector<LabColour> pixels) {
    if (pixels.empty())
        return {};
    // The median of each axis on its own: a colour most of the pixels lie around.
    std::vector<double> axis(pixels.size());
    // Refills the shared buffer each time, since nth_element leaves it reordered. With an even
    // count it takes the upper of the two middle values.
    const auto median = [&](double LabColour::*field) {
        for (std::size_t i = 0; i < pixels.size(); ++i)
            axis[i] = pixels[i].*field;
        const auto middle = axis.begin() + std::ptrdiff_t(axis.size() / 2);
        std::nth_element(axis.begin(), middle, axis.end());
        return *middle;
    };
    const LabColour centre{median(&LabColour::l), median(&LabColour::a), median(&LabColour::b)};
    // The half of the pixels nearest to it, averaged.
    const auto nearer = [&](const LabColour& p, const LabColour& q) {
        return colour_distance(p, centre) < colour_distance(q, centre);
    };
    // At least one, or a single pixel would give 0 and both the kept - 1 below and the final
    // division would break. Odd counts round down: 5 pixels keep 2.
    const std::size_t kept = std::max<std::size_t>(1, pixels.size() / 2);
    // Moves the nearest pixels to the front without sorting them, which is enough for a mean.
    std::nth_element(pixels.begin(), pixels.begin() + std::ptrdiff_t(kept - 1), pixels.end(),
                     nearer);
    LabColour sum;
    for (std::size_t i = 0; i < kept; ++i) {
        sum.l += pixels[i].l;
        sum.a += pixels[i].a;
        sum.b += pixels[i].b;
    }
    return {sum.l / double(kept), sum.a / double(kept), sum.b / double(kept)};
}

} // namespace qor
