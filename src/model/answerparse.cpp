// SPDX-License-Identifier: MIT
#include "model/answerparse.h"

#include <limits>

namespace qor {

int parse_leading_int(const QString& answer) {
    qsizetype i = 0;
    const qsizetype n = answer.size();
    while (i < n && (answer[i] == u' ' || answer[i] == u'\t'))
        ++i;
    bool negative = false;
    // Takes one sign at most, so "--5" stops at the second sign with no digits read and gives 0.
    if (i < n && (answer[i] == u'-' || answer[i] == u'+')) {
        negative = answer[i] == u'-';
        ++i;
    }
    long long value = 0;
    // The sum is kept in a wider type because one more digit on a value near the int limit would
    // overflow an int.
    constexpr long long limit = std::numeric_limits<int>::max();
    for (; i < n && answer[i] >= u'0' && answer[i] <= u'9'; ++i) {
        value = value * 10 + (answer[i].unicode() - u'0');
        // Clamping at 2147483648 inside the loop keeps a very long row of digits from overflowing
        // even the wide type. Negated, that value is exactly the lowest int, so "-2147483648"
        // comes out exact, while the positive case is cut to 2147483647 below.
        if (value > limit)
            value = limit + 1; // saturate; the sign is applied below
    }
    if (negative)
        value = -value;
    if (value > limit)
        return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return int(value);
}

std::optional<QString> custom_width_error(int width) {
    if (width >= kMinCustomSize && width <= kMaxCustomSize)
        return std::nullopt;
    return QStringLiteral("Width must be between %1 and %2")
        .arg(kMinCustomSize)
        .arg(kMaxCustomSize);
}

std::optional<QString> custom_height_error(int height) {
    if (height >= kMinCustomSize && height <= kMaxCustomSize)
        return std::nullopt;
    return QStringLiteral("Height must be between %1 and %2")
        .arg(kMinCustomSize)
        .arg(kMaxCustomSize);
}

std::optional<QString> water_level_error(int level) {
    if (level >= kMinWaterLevel && level <= kMaxWaterLevel)
        return std::nullopt;
    // The bounds are spelled out in the text here, so they must change together with
    // kMinWaterLevel and kMaxWaterLevel.
    return QStringLiteral("Water Level must be within the range -50 to 50.");
}

} // namespace qor
