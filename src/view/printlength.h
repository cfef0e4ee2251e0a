// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <optional>

namespace qor {

/// A length as a user types it for printing, in millimetres: a number with "." for
/// decimals, optional spaces, then the unit "mm", "cm" or "in" (any letter case): "16mm",
/// "1.6cm", "1.25in", "6 mm". Nothing for any other text, and for zero or negative lengths.
std::optional<double> parse_length_mm(const QString& text);

} // namespace qor
