// SPDX-License-Identifier: MIT
#include "model/mapsections.h"

#include "model/decimalfield.h"
#include "model/textrecord.h"

#include <QHash>

#include <optional>

namespace qor {

namespace {

/// Problems of section lines listed by line; the rest are only counted.
constexpr int kListedSectionProblems = 5;
/// Characters of a bad line quoted in its warning.
constexpr int kQuotedLineLength = 40;

/// The lines of a text: CR LF, LF or a lone CR ends a line.
class LineReader {
public:
    // Neither the text nor its bytes are copied, so the data behind `text` must outlive the reader
    // and each view it returns.
    LineReader(QByteArrayView text, int first_line) : text_(text), line_(first_line) {}

    // A line end at the very end of the text opens no further line: "a\n" gives one line, "a\n\n"
    // gives two.
    bool at_end() const { return pos_ >= text_.size(); }
    /// The number of the line read() returns next.
    int line() const { return line_; }
    // Returns the line without its ending. Call it only while at_end() is false: at the end it
    // would still return an empty line and raise the line number.
    QByteArrayView read() {
        const qsizetype start = pos_;
        while (pos_ < text_.size() && text_[pos_] != '\n' && text_[pos_] != '\r')
            ++pos_;
        const QByteArrayView line = text_.sliced(start, pos_ - start);
        if (pos_ < text_.size()) {
            // Steps over CR LF as one ending, so that a CR LF file does not count each line twice;
            // "\n\r" counts as two endings.
            pos_ +=
                text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n' ? 2 : 1;
        }
        ++line_;
        return line;
    }

private:
    QByteArrayView text_;
    qsizetype pos_ = 0;
    int line_;
};

/// The name of a section header line "[NAME]", or nothing when the line is none.
std::optional<QByteArrayView> header_name(QByteArrayView line) {
    // The length test comes first because front() and back() need a non-empty view; it also
    // refuses "[]", so a name has at least one character.
    if (line.size() < 3 || line.front() != '[' || line.back() != ']')
        return std::nullopt;
    const QByteArrayView name = line.sliced(1, line.size() - 2);
    // "[END]" is not a header, so one outside a section is counted as a stray line instead of
    // opening a section called END.
    if (name.contains('[') || name.contains(']') || name == "END")
        return std::nullopt;
    return name;
}

bool is_blank(QByteArrayView line) {
    return line.trimmed().isEmpty();
}

QString quoted_line(QByteArrayView line) {
    // Latin-1 maps each byte to one character, so cutting after 40 bytes cannot split a character,
    // whatever the file holds.
    QString text =
        QString::fromLatin1(line.first(std::min<qsizetype>(line.size(), kQuotedLineLength)));
    if (line.size() > kQuotedLineLength)
        text += QStringLiteral("...");
    return u'"' + text + u'"';
}

/// Reads the lines of one "[HEXSIDES]" section into the map.
class HexsideReader {
public:
    HexsideReader(HexMap& map, int hexside_count, MapLoadWarnings& warnings)
        : map_(map), hexside_count_(hexside_count), warnings_(warnings) {}

    void line(QByteArrayView text, int number) {
        if (is_blank(text))
            return;
        // The quoted line and the problem go in through one arg() call, which fills both places at
        // once; a "%3" inside the quoted line is therefore left as it is.
        if (const std::optional<QString> problem = read(text, number))
            warnings_.note_bad_section_line(QStringLiteral("line %1 of the hexsides, %2: %3")
                                                .arg(number)
                                                .arg(quoted_line(text), *problem));
    }

private:
    /// Reads one edge; returns what is wrong with the line when it is left out.
    std::optional<QString> read(QByteArrayView text, int number) {
        // Every check comes before the first change to the map, so a line that is left out leaves
        // the map and first_line_ untouched.
        const QList<QByteArrayView> fields = split(text);
        if (fields.size() != 4)
            return QStringLiteral("not four numbers \"column,row,side,set\"");
        int v[4];
        for (int i = 0; i < 4; ++i) {
            const std::optional<int> n = decimal_field(fields[i].trimmed(), 3);
            if (!n)
                return QStringLiteral("not four numbers \"column,row,side,set\"");
            v[i] = *n;
        }
        const HexCoord hex{v[0], v[1]};
        const int side = v[2];
        if (side < 1 || side > kSides)
            return QStringLiteral("side %1 is not a side (1 to 6)").arg(side);
        if (!map_.contains(hex))
            return QStringLiteral("hex %1,%2 is not on the %3 by %4 map")
                .arg(hex.col)
                .arg(hex.row)
                .arg(map_.map_width())
                .arg(map_.map_height());
        if (v[3] >= kMaxHexsideSets)
            return QStringLiteral("set %1 is not a hexside set (0 to 254)").arg(v[3]);
        // An edge can be named from either of its hexes; the written form makes both views one, so
        // that they get the same key.
        const HexEdge edge = map_.hexsides().written_form(hex, side);
        // Column from bit 32, row from bit 8, side in the low byte: column 2, row 3, side 4 gives
        // 2 * 2^32 + 3 * 256 + 4.
        const auto key =
            (quint64(edge.hex.col) << 32) | (quint64(edge.hex.row) << 8) | quint64(edge.side);
        // The first line to name an edge wins, even when the later one gives another set.
        if (const auto seen = first_line_.constFind(key); seen != first_line_.cend())
            return QStringLiteral("the edge of line %1 again").arg(*seen);
        first_line_.insert(key, number);
        map_.hexsides().set(hex, side, std::uint8_t(v[3]));
        // Adds 1 or 0: with 10 sets loaded, set 9 adds nothing and set 10 adds one, though its
        // edge has been stored all the same.
        warnings_.unknown_hexside_sets += v[3] >= hexside_count_;
        return std::nullopt;
    }

    // Empty fields are kept, so "1,2,3," has four fields and "1,2,3" has three. The loop runs one
    // step past the last character to close the last field.
    static QList<QByteArrayView> split(QByteArrayView text) {
        QList<QByteArrayView> out;
        qsizetype start = 0;
        for (qsizetype i = 0; i <= text.size(); ++i) {
            if (i == text.size() || text[i] == ',') {
                out.append(text.sliced(start, i - start));
                start = i + 1;
            }
        }
        return out;
    }

    HexMap& map_;
    int hexside_count_;
    MapLoadWarnings& warnings_;
    QHash<quint64, int> first_line_; ///< the line that named each edge
};

// Lines are stored without their endings, so a section read with bare LF endings is written back
// with CR LF.
void write_line(QByteArray& out, QByteArrayView line) {
    out += line;
    out += "\r\n";
}

} // namespace

void read_map_sections(QByteArrayView text, int first_line, int hexside_count, HexMap& map,
                       MapLoadWarnings& warnings) {
    LineReader in(text, first_line);
    // One reader serves all hexside sections of the file, so an edge repeated in a second
    // "[HEXSIDES]" section is still found.
    HexsideReader hexsides(map, hexside_count, warnings);
    TextSectionReader texts(map, warnings);
    while (!in.at_end()) {
        // Taken before read(), which moves the number on to the next line.
        const int number = in.line();
        const QByteArrayView line = in.read();
        const std::optional<QByteArrayView> name = header_name(line);
        if (!name) {
            if (!is_blank(line)) {
                // The count is tested before it is raised, so only the first stray line sets
                // first_stray_line.
                if (warnings.stray_lines++ == 0)
                    warnings.first_stray_line = number;
            }
            continue;
        }
        const bool is_texts = *name == QByteArrayView(kTextsSection);
        const bool known = *name == QByteArrayView(kHexsidesSection) || is_texts;
        MapSection kept{name->toByteArray(), {}};
        bool ended = false;
        while (!in.at_end()) {
            const int at = in.line();
            const QByteArrayView body = in.read();
            // Only the exact line "[END]" closes a section. Header lines are not looked for here,
            // so after a section without its end, a following "[TEXTS]" is handed on as one more
            // line of that section.
            if (body == "[END]") {
                ended = true;
                break;
            }
            if (is_texts)
                texts.line(body, at);
            else if (known)
                hexsides.line(body, at);
            else
                kept.lines.push_back(body.toByteArray());
        }
        if (!ended)
            warnings.unended_sections << QString::fromLatin1(*name);
        // A section cut short by the end of the file is kept too, and gains an "[END]" when
        // written.
        if (!known)
            map.kept_sections().push_back(std::move(kept));
    }
}

QByteArray map_sections_text(const HexMap& map) {
    QByteArray out;
    const HexsideMap& hexsides = map.hexsides();
    if (!hexsides.empty()) {
        // An estimate that saves regrowth, not a limit: a line with three-digit column, row and
        // set takes 15 bytes, and the array grows when needed.
        out.reserve(hexsides.count() * 14 + 32);
        write_line(out, "[HEXSIDES]");
        for (const HexsideEntry& e : hexsides.entries())
            write_line(out, QByteArray::number(e.edge.hex.col) + ',' +
                                QByteArray::number(e.edge.hex.row) + ',' +
                                QByteArray::number(e.edge.side) + ',' + QByteArray::number(e.set));
        write_line(out, "[END]");
    }
    out += texts_section_text(map.texts());
    for (const MapSection& section : map.kept_sections()) {
        write_line(out, '[' + section.name + ']');
        for (const QByteArray& line : section.lines)
            write_line(out, line);
        write_line(out, "[END]");
    }
    return out;
}

} // namespace qor
