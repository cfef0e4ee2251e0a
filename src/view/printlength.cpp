// SPDX-License-Identifier: MIT
#include "view/printlength.h"

#include <QRegularExpression>

#include <cmath>

namespace qor {

namespace {

// Converts typed lengths to millimetres: one anchored pattern splits number from unit, then the
// unit picks the factor.
constexpr double kMillimetresPerInch = 25.4;
constexpr double kMillimetresPerCentimetre = 10.0;

} // namespace

std::optional<double> parse_length_mm(const QString& text) {
    // Digits with at most one decimal point (".5" and "5." too), then the unit.
    static const QRegularExpression pattern(
        QStringLiteral(R"(^\s*(\d+(?:\.\d*)?|\.\d+)\s*(mm|cm|in)\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    bool ok = false;
    const double number = match.captured(1).toDouble(&ok);
    // The pattern lets "0mm" through, and enough digits overflow a double; both end here.
    if (!ok || !std::isfinite(number) || number <= 0.0)
        return std::nullopt;
    // The capture keeps the typed case, so "IN" must be lowered to match below.
    const QString unit = match.captured(2).toLower();
    if (unit == QStringLiteral("in"))
        return number * kMillimetresPerInch;
    if (unit == QStringLiteral("cm"))
        return number * kMillimetresPerCentimetre;
    // Only "mm" is left, as the pattern admits no fourth unit.
    return number;
}

} // namespace qor
