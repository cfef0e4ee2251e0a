// SPDX-License-Identifier: MIT
#include "app/sightoptions.h"

#include "tileset/terrainfile.h"

#include <QRegularExpression>

#include <vector>

namespace qor {

bool is_sight_option(const QString& name) {
    // The options with a value are named only in sight_option_takes_value; adding one there makes
    // it known here too.
    return sight_option_takes_value(name) || name == QStringLiteral("--strict") ||
           name == QStringLiteral("--cannot-see");
}

bool sight_option_takes_value(const QString& name) {
    return name == QStringLiteral("--eye-height") || name == QStringLiteral("--target-height");
}

std::optional<QString> parse_sight_option(const QString& name, const QString& value,
                                          SightRequest& request) {
    // The name is recorded before its value is checked and once for each use, so `given` can hold
    // duplicates and an option whose height was refused. When a height is given twice, the later
    // one counts.
    request.given << name;
    if (name == QStringLiteral("--strict")) {
        request.options.strict = true;
        return std::nullopt;
    }
    if (name == QStringLiteral("--cannot-see")) {
        request.cannot_see = true;
        return std::nullopt;
    }
    // Both flags have returned by now, and any name other than --eye-height ends up as the target
    // height below. Callers must therefore check the name with is_sight_option first.
    const std::optional<int> height = parse_height(value);
    if (!height)
        return QStringLiteral("%1 takes a number of levels from 0 to 100 with at most two "
                              "decimals, not \"%2\"")
            .arg(name, value);
    if (name == QStringLiteral("--eye-height"))
        request.options.eye_height = *height;
    else
        request.options.target_height = *height;
    return std::nullopt;
}

// `hex` is written only on success; with an error message it keeps its old value.
std::optional<QString> parse_hex_text(const QString& text, int width, int height,
                                      const QString& what, HexCoord& hex) {
    const auto on_map = [&](HexCoord h) {
        return h.col >= 1 && h.col <= width && h.row >= 1 && h.row <= height;
    };
    const QString size = QStringLiteral("%1 by %2").arg(width).arg(height);
    std::vector<HexCoord> readings;
    static const QRegularExpression pair(QStringLiteral("^([0-9]{1,3}),([0-9]{1,3})$"));
    static const QRegularExpression number(QStringLiteral("^[0-9]{4,6}$"));
    if (const QRegularExpressionMatch m = pair.match(text); m.hasMatch()) {
        readings.push_back({m.captured(1).toInt(), m.captured(2).toInt()});
    } else if (number.match(text).hasMatch()) {
        // Column and row with two digits each, or three where they have three.
        const qsizetype n = text.size();
        // Four digits split only as 2+2 and six only as 3+3, because the row must have two or
        // three digits too. Five digits split both ways: "10120" is read as 10,120 and as 101,20.
        for (const qsizetype column_digits : {qsizetype(2), qsizetype(3)}) {
            const qsizetype row_digits = n - column_digits;
            if (row_digits < 2 || row_digits > 3)
                continue;
            // The test on three-digit parts settles many five-digit texts: "01203" can be 1,203
            // but not 12,3, since column 12 would not be written "012".
            const HexCoord h{text.left(column_digits).toInt(), text.mid(column_digits).toInt()};
            // A part with three digits is written so only when it is past 99.
            if ((column_digits == 3 && h.col < 100) || (row_digits == 3 && h.row < 100))
                continue;
            readings.push_back(h);
        }
    } else {
        return QStringLiteral("%1 takes a hex as the map numbers it (0304) or as column,row "
                              "(3,4), not \"%2\"")
            .arg(what, text);
    }
    // The map's size decides between the readings left. For "10120", a map of 50 by 150 has only
    // 10,120, while one of 120 by 150 has 101,20 as well, which is reported as ambiguous.
    std::vector<HexCoord> found;
    for (const HexCoord& h : readings)
        if (on_map(h))
            found.push_back(h);
    if (found.size() > 1)
        return QStringLiteral("%1: \"%2\" names two hexes of this map, %3,%4 and %5,%6; write "
                              "column,row")
            .arg(what, text)
            .arg(found[0].col)
            .arg(found[0].row)
            .arg(found[1].col)
            .arg(found[1].row);
    // This also catches a number with no valid reading at all, such as "012034", whose column 012
    // was dropped above.
    if (found.empty())
        return QStringLiteral("%1: \"%2\" is no hex of this %3 map").arg(what, text, size);
    hex = found.front();
    return std::nullopt;
}

} // namespace qor
