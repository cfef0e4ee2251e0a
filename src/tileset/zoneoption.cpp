// SPDX-License-Identifier: MIT
#include "tileset/zoneoption.h"

#include <algorithm>
#include <limits>

namespace qor {

namespace {

int digit_value(QChar c, int base) {
    const char16_t u = c.unicode();
    int d = 99;
    if (u >= u'0' && u <= u'9')
        d = u - u'0';
    else if (u >= u'a' && u <= u'f')
        d = u - u'a' + 10;
    else if (u >= u'A' && u <= u'F')
        d = u - u'A' + 10;
    return d < base ? d : -1;
}

bool is_x(const QString& s, qsizetype i) {
    return i < s.size() && (s[i] == u'x' || s[i] == u'X');
}

/// The hexadecimal prefix at `i` ("$", "x" or "0x" followed by a hex digit), its length,
/// or 0 when the digits are decimal.
qsizetype hex_prefix(const QString& s, qsizetype i) {
    qsizetype len = 0;
    if (i < s.size() && (s[i] == u'$' || is_x(s, i)))
        len = 1;
    else if (i + 1 < s.size() && s[i] == u'0' && is_x(s, i + 1))
        len = 2;
    // "0x" without hex digits after it is the decimal 0 followed by text.
    if (len > 0 && (i + len >= s.size() || digit_value(s[i + len], 16) < 0))
        return 0;
    return len;
}

} // namespace

std::int32_t parse_zone_option(const QString& line) {
    qsizetype i = 0;
    while (i < line.size() && (line[i] == u' ' || line[i] == u'\t'))
        ++i;
    bool negative = false;
    if (i < line.size() && (line[i] == u'-' || line[i] == u'+'))
        negative = line[i++] == u'-';
    const qsizetype prefix = hex_prefix(line, i);
    const int base = prefix > 0 ? 16 : 10;
    i += prefix;

    // Hexadecimal digits fill a 32-bit pattern; decimal ones saturate just past the
    // int range, the sign being applied afterwards.
    constexpr std::int64_t kDecimalLimit =
        std::int64_t(std::numeric_limits<std::int32_t>::max()) + 1;
    std::int64_t value = 0;
    for (int d; i < line.size() && (d = digit_value(line[i], base)) >= 0; ++i) {
        value = value * base + d;
        if (base == 16)
            value &= 0xffffffffLL;
        else if (value > kDecimalLimit)
            value = kDecimalLimit;
    }
    if (base == 16)
        value = std::int32_t(std::uint32_t(value));
    if (negative)
        value = -value;
    return std::int32_t(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                 std::numeric_limits<std::int32_t>::max()));
}

} // namespace qor
