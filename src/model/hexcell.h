// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace qor {

/// Number of zone flags a hex carries: the base zone 0 and zone sets 1 to 10.
inline constexpr int kZoneFlags = 11;
/// Number of road sets a hex carries (road set numbers 1 to 10).
inline constexpr int kRoadSets = 10;
/// Number of hex sides, numbered 1 (north) clockwise to 6 (north-west).
inline constexpr int kSides = 6;

/// Stored level of level 0; levels are kept within kMinLevel..kMaxLevel after every edit.
inline constexpr std::uint8_t kLevelZero = 100;
inline constexpr std::uint8_t kMinLevel = 50;
inline constexpr std::uint8_t kMaxLevel = 150;
/// `feature` value of a hex without feature.
inline constexpr std::uint8_t kNoFeature = 255;

/// The record of one hex: plain one-byte fields in this exact order, 75 bytes.
/// Booleans are `bool`, so only true and false can be held.
struct hexcell {
    std::uint8_t level = 0;                 ///< level + 100 (100 is level 0)
    std::uint8_t ground = 0;                ///< index into the ground sets
    bool level_tag = false;                 ///< draw the level number on the hex
    bool zone[kZoneFlags] = {};             ///< zone[k]: member of zone set k; 0 is the base zone
    std::uint8_t feature = 0;               ///< index into the feature sets, kNoFeature for none
    bool road_side[kRoadSets][kSides] = {}; ///< [r-1][s-1]: road set r leaves through side s

    /// Road flag of road set r (1..10) through side s (1..6).
    bool& road(int r, int s) { return road_side[r - 1][s - 1]; }
    bool road(int r, int s) const { return road_side[r - 1][s - 1]; }

    friend bool operator==(const hexcell&, const hexcell&) = default;
};

static_assert(sizeof(hexcell) == 75, "a hexcell is exactly 75 one-byte fields");
static_assert(sizeof(bool) == 1);

} // namespace qor
