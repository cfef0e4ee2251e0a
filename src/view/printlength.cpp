// SPDX-License-Identifier: MIT
#include "view/printlength.h"

#include <QRegularExpression>

#include <cmath>

namespace qor {

std::optional<double> parse_length_mm(const QString& text) {
    static const QRegularExpression length(
        QStringLiteral("^\\s*([0-9]+(?:\\.[0-9]*)?|\\.[0-9]+)\\s*(mm|cm|in)\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = length.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const double number = match.captured(1).toDouble();
    const QString unit = match.captured(2).toLower();
    const double mm = number * (unit == QStringLiteral("in")   ? 25.4
                                : unit == QStringLiteral("cm") ? 10.0
                                                               : 1.0);
    if (!(mm > 0) || !std::isfinite(mm))
        return std::nullopt;
    return mm;
}

} // namespace qor
