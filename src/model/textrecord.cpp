// SPDX-License-Identifier: MIT
#include "model/textrecord.h"

#include "model/decimalfield.h"

#include <QLocale>
#include <QStringDecoder>

#include <cmath>

namespace qor {

namespace {

// Writes map texts as lines of comma-separated fields and reads them back. Going out,
// texts_section_text() frames the lines that text_record() joins from small writers for numbers,
// colours and free text. Coming in, TextSectionReader::line() passes a line to read_text_record(),
// which splits it and gives the fields to readers that return nothing for a malformed one; that
// becomes a sentence saying what is wrong. A good record is then checked against the map and
// appended to it, else a warning is noted. Both directions rely on the same field order, so they
// must change together.
constexpr int kFields = 12;
/// A number field longer than this is no number of a record.
constexpr qsizetype kMaxNumberLength = 32;

// Both directions share this rule: escape_text_field() escapes these bytes and
// unescape_text_field() refuses them when they stand bare. The parameter is unsigned because the
// bytes of characters beyond ASCII could be negative as plain char and would then pass for control
// characters.
bool must_escape(uchar c) {
    return c == '%' || c == ',' || c < 0x20 || c == 0x7f;
}

int hex_digit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

/// The shortest decimal that reads back as `v`.
QByteArray number_text(double v) {
    return QByteArray::number(v, 'g', QLocale::FloatingPointShortest);
}

/// A decimal number: an optional sign, digits with an optional point, an optional
/// exponent; finite.
std::optional<double> read_number(QByteArrayView field) {
    if (field.isEmpty() || field.size() > kMaxNumberLength)
        return std::nullopt;
    for (const char c : field)
        if (!((c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E'))
            return std::nullopt;
    bool ok = false;
    const double v = field.toByteArray().toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

std::optional<bool> read_flag(QByteArrayView field) {
    if (field == "1")
        return true;
    if (field == "0")
        return false;
    return std::nullopt;
}

QByteArray colour_text(QRgb c) {
    const bool opaque = qAlpha(c) == 255;
    // An opaque colour drops its alpha byte, and zeros on the left restore the digits that
    // number() leaves out: 0xff00000a gives "a", then "#00000a", while 0x80ffffff keeps all eight
    // digits.
    QByteArray out =
        QByteArray::number(opaque ? (c & 0xffffffu) : c, 16).rightJustified(opaque ? 6 : 8, '0');
    return '#' + out;
}

std::optional<QRgb> read_colour(QByteArrayView field) {
    if ((field.size() != 7 && field.size() != 9) || field.front() != '#')
        return std::nullopt;
    quint32 v = 0;
    for (const char c : field.sliced(1)) {
        const int d = hex_digit(c);
        if (d < 0)
            return std::nullopt;
        v = v << 4 | quint32(d);
    }
    // Six digits carry no alpha, so it is set to 255: "#202020" gives 0xff202020. Eight digits
    // fill the 32 bits exactly, the first two landing in the alpha byte.
    return field.size() == 7 ? (0xff000000u | v) : v;
}

char align_letter(TextAlign a) {
    switch (a) {
    case TextAlign::Left:
        return 'L';
    case TextAlign::Right:
        return 'R';
    case TextAlign::Centre:
        break;
    }
    return 'C';
}

std::optional<TextAlign> read_align(QByteArrayView field) {
    if (field == "L")
        return TextAlign::Left;
    if (field == "C")
        return TextAlign::Centre;
    if (field == "R")
        return TextAlign::Right;
    return std::nullopt;
}

// The fields are views into `line`, not copies, so they may be used only as long as its bytes
// live.
QList<QByteArrayView> split_fields(QByteArrayView line) {
    QList<QByteArrayView> out;
    qsizetype start = 0;
    // The index runs one past the last byte so that the last field is closed too. Empty fields
    // count: "a," gives two and an empty line gives one.
    for (qsizetype i = 0; i <= line.size(); ++i) {
        if (i == line.size() || line[i] == ',') {
            out.append(line.sliced(start, i - start));
            start = i + 1;
            // One field too many is enough for the caller's count to fail, so a long line of
            // commas is not split to its end.
            if (out.size() > kFields)
                break;
        }
    }
    return out;
}

} // namespace

QByteArray escape_text_field(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    QByteArray out;
    out.reserve(bytes.size());
    static const char digits[] = "0123456789ABCDEF";
    for (const char c : bytes) {
        const auto u = uchar(c);
        // The high four bits pick the first digit and the low four the second: a comma, 0x2C,
        // gives digits 2 and 12, written "%2C".
        if (must_escape(u)) {
            out += '%';
            out += digits[u >> 4];
            out += digits[u & 15];
        } else {
            out += c;
        }
    }
    return out;
}

std::optional<QString> unescape_text_field(QByteArrayView field) {
    QByteArray bytes;
    bytes.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        const auto u = uchar(field[i]);
        if (u != '%') {
            // A bare control character cannot come from escape_text_field(), so the field is
            // refused rather than repaired.
            if (must_escape(u))
                return std::nullopt;
            bytes += char(u);
            continue;
        }
        // Both digits must lie inside the field: in "%2" the index is 0 and 0 + 2 reaches the size
        // of 2, so it is refused before anything past the end is read.
        if (i + 2 >= field.size())
            return std::nullopt;
        const int high = hex_digit(field[i + 1]), low = hex_digit(field[i + 2]);
        if (high < 0 || low < 0)
            return std::nullopt;
        bytes += char(high << 4 | low);
        i += 2;
    }
    // Stateless makes a sequence cut off at the end an error; otherwise the decoder would hold it
    // back, waiting for more bytes.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoding happens in this conversion to QString, so hasError() means something only after
    // it.
    QString text = utf8(bytes);
    if (utf8.hasError())
        return std::nullopt;
    return text;
}

QByteArray text_record(const MapText& t) {
    const TextStyle& s = t.style;
    QByteArray out;
    out += number_text(t.position.x()) + ',' + number_text(t.position.y()) + ',' +
           number_text(t.angle) + ',' + QByteArray::number(s.size) + ',' + (s.bold ? "1" : "0") +
           ',' + (s.italic ? "1" : "0") + ',' + colour_text(s.colour) + ',' + (s.halo ? "1" : "0") +
           ',' + colour_text(s.halo_colour) + ',' + align_letter(s.align) + ',';
    out += escape_text_field(s.family);
    out += ',';
    out += escape_text_field(t.words);
    return out;
}

std::variant<MapText, QString> read_text_record(QByteArrayView line) {
    // Commas inside the family and the words are escaped, so each comma found here separates two
    // fields.
    const QList<QByteArrayView> f = split_fields(line);
    if (f.size() != kFields)
        return QStringLiteral("not the twelve fields \"x,y,angle,size,bold,italic,colour,halo,"
                              "halo colour,align,family,words\"");
    MapText t;
    const std::optional<double> x = read_number(f[0]), y = read_number(f[1]);
    if (!x || !y)
        return QStringLiteral("the position is not two numbers");
    // The position is put on the grid here, so line() tests the anchor as it will be stored, not
    // as it was written.
    t.position = snap_text_position({*x, *y});
    const std::optional<double> angle = read_number(f[2]);
    if (!angle)
        return QStringLiteral("the angle is not a number");
    t.angle = normal_angle(*angle);
    const std::optional<int> size = decimal_field(f[3], 4);
    if (!size || *size < kMinTextSize || *size > kMaxTextSize)
        return QStringLiteral("the size is not a whole number from %1 to %2")
            .arg(kMinTextSize)
            .arg(kMaxTextSize);
    t.style.size = *size;
    const std::optional<bool> bold = read_flag(f[4]), italic = read_flag(f[5]),
                              halo = read_flag(f[7]);
    if (!bold || !italic || !halo)
        return QStringLiteral("bold, italic and halo are not each 1 or 0");
    t.style.bold = *bold;
    t.style.italic = *italic;
    t.style.halo = *halo;
    const std::optional<QRgb> colour = read_colour(f[6]), halo_colour = read_colour(f[8]);
    if (!colour || !halo_colour)
        return QStringLiteral("a colour is not #rrggbb or #aarrggbb");
    t.style.colour = *colour;
    t.style.halo_colour = *halo_colour;
    const std::optional<TextAlign> align = read_align(f[9]);
    if (!align)
        return QStringLiteral("the alignment is not L, C or R");
    t.style.align = *align;
    const std::optional<QString> family = unescape_text_field(f[10]);
    if (!family || family->size() > kMaxFamilyLength)
        return QStringLiteral("the font family is not escaped UTF-8 of at most %1 characters")
            .arg(kMaxFamilyLength);
    t.style.family = *family;
    std::optional<QString> words = unescape_text_field(f[11]);
    if (!words)
        return QStringLiteral("the words are not escaped UTF-8");
    if (words->isEmpty())
        return QStringLiteral("the text has no words");
    // Lengths are measured after unescaping, in QString's UTF-16 units: "%0A" counts as one, a
    // character beyond the basic plane as two.
    if (words->size() > kMaxTextLength)
        return QStringLiteral("the words are longer than %1 characters").arg(kMaxTextLength);
    t.words = std::move(*words);
    return t;
}

void TextSectionReader::line(QByteArrayView text, int number) {
    // Trimming serves only this test. The record is read untrimmed, since spaces at the end of the
    // line belong to the words.
    if (text.trimmed().isEmpty())
        return;
    std::variant<MapText, QString> record = read_text_record(text);
    QString problem;
    // The checks that need the map come after the record has been read; the text is moved into the
    // map only when both pass, so a refused one leaves the map as it was.
    if (auto* t = std::get_if<MapText>(&record)) {
        if (!point_on_map_picture(t->position, map_.map_width(), map_.map_height()))
            problem = QStringLiteral("the anchor %1,%2 is not on the picture of the %3 by %4 map")
                          .arg(t->position.x())
                          .arg(t->position.y())
                          .arg(map_.map_width())
                          .arg(map_.map_height());
        else if (map_.texts().size() >= std::size_t(kMaxTexts))
            problem = QStringLiteral("more than %1 texts").arg(kMaxTexts);
        else
            map_.texts().push_back(std::move(*t));
    } else {
        problem = std::get<QString>(record);
    }
    if (problem.isEmpty())
        return;
    constexpr qsizetype kQuoted = 40;
    // The limit counts bytes of the escaped line and keeps one overlong record from filling the
    // warning.
    QString quoted = QString::fromUtf8(text.first(std::min(text.size(), kQuoted)));
    if (text.size() > kQuoted)
        quoted += QStringLiteral("...");
    // The quoted line may hold "%" escapes that look like place markers. Filling it and the
    // problem in with a single arg() call keeps a "%3" in the quoted line from being replaced by
    // the problem.
    warnings_.note_bad_section_line(
        QStringLiteral("line %1 of the texts, \"%2\": %3").arg(number).arg(quoted, problem));
}

QByteArray texts_section_text(const std::vector<MapText>& texts) {
    if (texts.empty())
        return {};
    QByteArray out;
    out += '[';
    out += kTextsSection;
    out += "]\r\n";
    for (const MapText& t : texts) {
        out += text_record(t);
        out += "\r\n";
    }
    out += "[END]\r\n";
    return out;
}

} // namespace qor
