// SPDX-License-Identifier: MIT
#pragma once

namespace qor {

/// Picture pixels per map pixel, num / den: 1 for the screen, a whole number from 2 to
/// 4 for exports and prints, a fraction below 1 for a view zoomed out.
struct ComposeScale {
    int num = 1;
    int den = 1;

    /// Every map pixel as n by n picture pixels.
    static constexpr ComposeScale times(int n) { return {n, 1}; }
    bool reduces() const { return num < den; }
    friend bool operator==(const ComposeScale&, const ComposeScale&) = default;
};

} // namespace qor
