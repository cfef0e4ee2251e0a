// SPDX-License-Identifier: MIT
#include "view/printlength.h"

#include <QRegularExpression>

#include <cmath>

namespace qor {

namespace {

// Turns a typed print length into millimetres: a pattern splits number from unit, the number is
// range-checked, then inches are converted.
constexpr double kMillimetresPerInch = 25.4;

} // namespace

std::optional<double> parse_length_mm(const QString& text) {
    // Digits with at most one decimal point (".5" and "5." too), then the unit.
    static const QRegularExpression pattern(
        QStringLiteral(R"(^\s*(\d+(?:\.\d*)?|\.\d+)\s*(mm|in)\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    bool ok = false;
    const double number = match.captured(1).toDouble(&ok);
    // The pattern admits "0mm" and digit runs too large for a double; both end here.
    if (!ok || !std::isfinite(number) || number <= 0.0)
        return std::nullopt;
    // The pattern leaves only two units, so anything but "in" is millimetres.
    const bool inches = match.captured(2).compare(QStringLiteral("in"), Qt::CaseInsensitive) == 0;
    // "1.25in" gives 1.25 * 25.4 = 31.75.
    return inches ? number * kMillimetresPerInch : number;
}

} // namespace qor
