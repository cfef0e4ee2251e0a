// SPDX-License-Identifier: MIT
#include "model/maploadwarnings.h"

#include "tileset/quotedname.h"

namespace qor {

namespace {

/// "1 hex" or "12 hexes".
QString hexes(int n) {
    return n == 1 ? QStringLiteral("1 hex") : QStringLiteral("%1 hexes").arg(n);
}

/// "1 hex names" / "12 hexes name": the verb agrees with the count.
QString hexes_name(int n) {
    return hexes(n) + (n == 1 ? QStringLiteral(" names") : QStringLiteral(" name"));
}

// The mask keeps the low eight bits, as parse_map does for the size itself: 300 is reported as 44,
// 256 as 0 and -1 as 255.
QString wrapped(const char* what, long long file_value) {
    return QStringLiteral("the %1 %2 is past 255 and was read as %3")
        .arg(QLatin1StringView(what))
        .arg(file_value)
        .arg(file_value & 0xFF);
}

} // namespace

// incomplete_hexes needs no test of its own: parse_map raises it only for a read past the end,
// which also sets cut. Each condition here has its entry in lines(), so a new kind of change
// belongs in both.
bool MapLoadWarnings::any() const {
    return cut || width_wrapped || height_wrapped || dropped_grounds > 0 || dropped_features > 0 ||
           dropped_zones > 0 || dropped_roads > 0;
}

QStringList MapLoadWarnings::lines() const {
    QStringList out;
    if (cut) {
        QString line = QStringLiteral("the file ends early, at line %1").arg(end_line);
        // A width or height read as 0 leaves no hexes to count, as when the file stops after its
        // first line; then only the line is named.
        if (total_hexes > 0)
            line += QStringLiteral(": %1 of %2 %3 incomplete")
                        .arg(incomplete_hexes)
                        .arg(hexes(total_hexes),
                             incomplete_hexes == 1 ? QStringLiteral("is") : QStringLiteral("are"));
        out << line;
    }
    if (width_wrapped)
        out << wrapped("width", file_width);
    if (height_wrapped)
        out << wrapped("height", file_height);
    // These counts are hexes, not flags: a hex with three unloaded zone sets adds 1 to
    // dropped_zones.
    if (dropped_grounds > 0)
        out << hexes_name(dropped_grounds) +
                   QStringLiteral(" a ground set this tileset does not have (ground 0 is used)");
    if (dropped_features > 0)
        out << hexes_name(dropped_features) +
                   QStringLiteral(" a feature set this tileset does not have (left out)");
    if (dropped_zones > 0)
        out << hexes_name(dropped_zones) +
                   QStringLiteral(" zone sets this tileset does not have (left out)");
    if (dropped_roads > 0)
        out << hexes_name(dropped_roads) +
                   QStringLiteral(" road sets this tileset does not have (left out)");
    return out;
}

// Does not test any(): with nothing changed, the text would still open and close as a warning,
// with no entries between.
QString MapLoadWarnings::message(const QString& file_name) const {
    QString text = QStringLiteral("%1 was not read as it stands:\n").arg(quoted_name(file_name));
    for (const QString& line : lines())
        text += QStringLiteral("\n- ") + line + u'.';
    text += QStringLiteral("\n\nSaving the map over this file replaces what it holds.");
    return text;
}

} // namespace qor
