// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <cstdint>

namespace qor {

/// Converts a zone option line (ground, water or hills index, default flag) to a
/// signed integer. Leading blanks are skipped, then an optional sign; "$", "x" or "0x"
/// (either case) before the digits makes them hexadecimal. Only the leading digits
/// count: whatever follows them is ignored, and a line with no digits is 0. Nothing is
/// reported. Decimal values beyond the 32-bit range saturate; hexadecimal digits are
/// taken as a 32-bit pattern, so "$FFFFFFFF" is -1.
std::int32_t parse_zone_option(const QString& line);

/// The byte stored for an index option: the low 8 bits (256 gives 0, -1 gives 255).
inline std::uint8_t option_byte(std::int32_t value) {
    return std::uint8_t(value & 0xff);
}

} // namespace qor
