// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <optional>

namespace qor {

/// A length written as a number and a unit, "16mm", "1.25in" or "6 mm", in millimetres;
/// nothing for junk, zero or a negative length.
std::optional<double> parse_length_mm(const QString& text);

} // namespace qor
