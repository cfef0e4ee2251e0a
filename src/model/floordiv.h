// SPDX-License-Identifier: MIT
#pragma once

namespace qor {

/// a / b rounded towards minus infinity, for any sign of `a` (`b` is positive): the
/// column, row or tile that holds a coordinate left of or above the origin.
constexpr int floor_div(int a, int b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

} // namespace qor
