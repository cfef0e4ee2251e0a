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

QString lines_of(int n) {
    return n == 1 ? QStringLiteral("1 line") : QStringLiteral("%1 lines").arg(n);
}

// The mask is the one parse_map() applies to the size lines, so the message gives the size the map
// really got: 300 & 0xFF is 44, and a width line of 300 is reported as read as 44.
QString wrapped(const char* what, long long file_value) {
    return QStringLiteral("the %1 %2 is past 255 and was read as %3")
        .arg(QLatin1StringView(what))
        .arg(file_value)
        .arg(file_value & 0xFF);
}

/// How many of the section problems are listed one by one.
constexpr int kListedSectionLines = 5;

} // namespace

// The count before the increment decides, so problems one to five are kept with their text and
// from the sixth on they are only counted. lines() works out the remainder from the two.
void MapLoadWarnings::note_bad_section_line(const QString& problem) {
    if (bad_section_lines++ < kListedSectionLines)
        first_bad_section_lines << problem;
}

// Incomplete hexes need no test of their own: parse_map() sets `cut` as soon as one read is
// missing. A new kind of change has to be added both here and in lines().
bool MapLoadWarnings::any() const {
    return cut || width_wrapped || height_wrapped || dropped_grounds > 0 || dropped_features > 0 ||
           dropped_zones > 0 || dropped_roads > 0 || bad_section_lines > 0 ||
           !unended_sections.isEmpty() || stray_lines > 0 || unknown_hexside_sets > 0;
}

// Entries follow the order of the file: its end and sizes, then the hexes, then the sections. They
// carry no full stop, because message() adds it.
QStringList MapLoadWarnings::lines() const {
    QStringList out;
    if (cut) {
        QString line = QStringLiteral("the file ends early, at line %1").arg(end_line);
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
    for (const QString& problem : first_bad_section_lines)
        out << problem + QStringLiteral(" (left out)");
    // With 8 bad lines, five are listed above and this entry reads "3 more of the sections' lines
    // are wrong".
    if (bad_section_lines > first_bad_section_lines.size())
        out << QStringLiteral("%1 more of the sections' lines %2 wrong (left out)")
                   .arg(bad_section_lines - int(first_bad_section_lines.size()))
                   .arg(bad_section_lines - first_bad_section_lines.size() == 1
                            ? QStringLiteral("is")
                            : QStringLiteral("are"));
    for (const QString& name : unended_sections)
        out << QStringLiteral("the section [%1] has no [END] line and was read to the end of the "
                              "file")
                   .arg(name);
    // The two strings go into one arg() call, which fills %1 and %2 together; the line number then
    // takes %3.
    if (stray_lines > 0)
        out << QStringLiteral("%1 after the last hex %2 in no section, from line %3 (left out)")
                   .arg(lines_of(stray_lines),
                        stray_lines == 1 ? QStringLiteral("is") : QStringLiteral("are"))
                   .arg(first_stray_line);
    // Nothing is lost here, unlike with the dropped sets, yet any() counts it because the picture
    // lacks these hexsides.
    if (unknown_hexside_sets > 0)
        out << (unknown_hexside_sets == 1
                    ? QStringLiteral("1 hexside names")
                    : QStringLiteral("%1 hexsides name").arg(unknown_hexside_sets)) +
                   QStringLiteral(" a hexside set this tileset does not have (kept and saved "
                                  "again, but not drawn)");
    return out;
}

QString MapLoadWarnings::message(const QString& file_name) const {
    QString text = QStringLiteral("%1 was not read as it stands:\n").arg(quoted_name(file_name));
    // The heading ends in a line end and each entry begins with one, which leaves a blank line
    // before the list. The heading and the closing sentence appear even when there are no entries,
    // so any() is the test for whether to show the message.
    for (const QString& line : lines())
        text += QStringLiteral("\n- ") + line + u'.';
    text += QStringLiteral("\n\nSaving the map over this file replaces what it holds.");
    return text;
}

} // namespace qor
