// SPDX-License-Identifier: MIT
#include "model/textlist.h"

#include "model/hexlabels.h"

#include <cmath>

namespace qor {

namespace {

/// A coordinate with at most one decimal, without trailing zeros ("152.5", "341").
QString coordinate(double v) {
    // Rounding comes before the test for a fraction: 152.54 becomes 1525 / 10 = 152.5, while
    // 340.96 becomes 341 and is written without a point.
    const double tenths = std::round(v * 10) / 10;
    // Adding 0.0 turns a negative zero into a plain one; without it -0.04, which rounds to -0.0,
    // would be written as "-0".
    return QString::number(tenths + 0.0, 'f', std::fmod(tenths, 1.0) == 0 ? 0 : 1);
}

} // namespace

QString escaped_list_words(const QString& words) {
    QString out;
    out.reserve(words.size());
    for (const QChar c : words) {
        switch (c.unicode()) {
        // Doubling the backslash keeps a typed backslash followed by "n" apart from a real line
        // end.
        case u'\\':
            out += QStringLiteral("\\\\");
            break;
        case u'\n':
            out += QStringLiteral("\\n");
            break;
        case u'\r':
            out += QStringLiteral("\\r");
            break;
        case u'\t':
            out += QStringLiteral("\\t");
            break;
        default:
            out += c;
        }
    }
    return out;
}

QString text_list(const HexMap& map) {
    QString out;
    for (const MapText& text : map.texts()) {
        const std::optional<HexCoord> hex =
            hex_under_point(text.position, map.map_width(), map.map_height());
        out += hex ? hex_number_text(hex->col, hex->row) : QStringLiteral("-");
        // Escaped words hold no raw tab or line end, so a text stays one line of four fields.
        out += u'\t' + coordinate(text.position.x()) + u'\t' + coordinate(text.position.y()) +
               u'\t' + escaped_list_words(text.words) + u'\n';
    }
    return out;
}

} // namespace qor
