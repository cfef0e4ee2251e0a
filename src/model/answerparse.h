// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <optional>

namespace qor {

/// Reads the whole number at the start of an input box answer: leading blanks are
/// skipped, an optional sign and decimal digits are taken, anything after them is
/// ignored. An empty answer, or one with no number at its start, is 0. Values beyond
/// the int range saturate.
int parse_leading_int(const QString& answer);

inline constexpr int kMinCustomSize = 1;
/// File > New > Custom Size takes every size a map file can hold.
inline constexpr int kMaxCustomSize = 255;
inline constexpr int kMinWaterLevel = -50;
inline constexpr int kMaxWaterLevel = 50;

/// The message for a custom width answer outside 1..255, or nothing when it is valid.
std::optional<QString> custom_width_error(int width);
/// The message for a custom height answer outside 1..255, or nothing when it is valid.
std::optional<QString> custom_height_error(int height);
/// The message for a water level outside -50..50, or nothing when it is valid.
std::optional<QString> water_level_error(int level);

} // namespace qor
