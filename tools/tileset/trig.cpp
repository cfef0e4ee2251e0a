// SPDX-License-Identifier: MIT
#include "trig.h"

#include <cmath>

namespace art {

namespace {

// pi / 2 split in two: the first part has its low bits zero, so k * kHalfPiHigh is exact
// for the small multiples k we meet, and the second part carries the rest.
constexpr double kTwoOverPi = 6.36619772367581382433e-01;
constexpr double kHalfPiHigh = 1.57079632673412561417e+00;
constexpr double kHalfPiLow = 6.07710050650619224932e-11;

// Taylor-like polynomials, fitted for |x| <= pi / 4 (the classic fdlibm coefficients).
double sine_near_zero(double x) {
    const double z = x * x;
    const double p =
        -1.66666666666666324348e-01 +
        z * (8.33333333332248946124e-03 +
             z * (-1.98412698298579493134e-04 +
                  z * (2.75573137070700676789e-06 +
                       z * (-2.50507602534068634195e-08 + z * 1.58969099521155010221e-10))));
    return x + x * z * p;
}

double cosine_near_zero(double x) {
    const double z = x * x;
    const double p =
        4.16666666666666019037e-02 +
        z * (-1.38888888888741095749e-03 +
             z * (2.48015872894767294178e-05 +
                  z * (-2.75573143513906633035e-07 +
                       z * (2.08757232129817482790e-09 + z * -1.13596475577881948265e-11))));
    return 1.0 - 0.5 * z + z * z * p;
}

// Writes x as k * pi / 2 + r with |r| <= pi / 4 and returns the quarter turn k mod 4.
int reduce(double x, double& r) {
    const double k = std::floor(x * kTwoOverPi + 0.5);
    r = (x - k * kHalfPiHigh) - k * kHalfPiLow;
    const long long quarter = static_cast<long long>(k);
    return int(((quarter % 4) + 4) % 4);
}

} // namespace

double sine(double radians) {
    double r = 0;
    switch (reduce(radians, r)) {
    case 0:
        return sine_near_zero(r);
    case 1:
        return cosine_near_zero(r);
    case 2:
        return -sine_near_zero(r);
    default:
        return -cosine_near_zero(r);
    }
}

double cosine(double radians) {
    double r = 0;
    switch (reduce(radians, r)) {
    case 0:
        return cosine_near_zero(r);
    case 1:
        return -sine_near_zero(r);
    case 2:
        return -cosine_near_zero(r);
    default:
        return sine_near_zero(r);
    }
}

} // namespace art
