// SPDX-License-Identifier: MIT
#pragma once

#include "model/hexmap.h"
#include "model/maploadwarnings.h"
#include "model/maptext.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>
#include <variant>
#include <vector>

namespace qor {

/// The header of the text section.
inline constexpr char kTextsSection[] = "TEXTS";

/// One text as a line of the "[TEXTS]" section, without its line end: twelve fields
/// separated by commas,
///
///     x,y,angle,size,bold,italic,colour,halo,halo colour,align,family,words
///     372.5,121,-30,18,1,0,#202020,1,#ffffff,C,DejaVu Sans,Hill 112
///
/// x and y the anchor in map pixels and the angle in degrees (counter-clockwise), each
/// the shortest decimal that reads back as the same number; size the letter height in
/// map pixels (kMinTextSize to kMaxTextSize); bold, italic and halo 1 or 0; the colours
/// "#rrggbb", or "#aarrggbb" when not opaque; align L, C or R; then the font family and
/// the words, both escaped (escape_text_field()).
QByteArray text_record(const MapText& text);

/// Reads a text_record() line; on failure, what is wrong with it. A position off the
/// 1/64 pixel grid is put on it, an angle outside (-180, 180] is turned into it.
std::variant<MapText, QString> read_text_record(QByteArrayView line);

/// A field of free text as it is written in a record: the UTF-8 bytes of `text` with
/// '%', ',', every control character (below 0x20, and 0x7f) written as '%' and two
/// upper-case hexadecimal digits ("%25", "%2C", "%0D", "%0A"). Every other byte, the
/// bytes of characters beyond ASCII included, stands as it is. So a record is one line
/// whatever the words hold, and splits at its commas.
QByteArray escape_text_field(const QString& text);

/// The text of an escaped field; nothing when a '%' is not followed by two hexadecimal
/// digits, when a byte that must be escaped stands unescaped, or when the bytes are not
/// UTF-8.
std::optional<QString> unescape_text_field(QByteArrayView field);

/// Reads the lines of "[TEXTS]" sections into a map: each good record whose anchor lies
/// on the map's picture becomes a text, after those read before. A line that is no
/// record, a record off the map, and records past kMaxTexts are left out, each counted
/// in the warnings with its line number ("line 12 of the texts, ...").
class TextSectionReader {
public:
    TextSectionReader(HexMap& map, MapLoadWarnings& warnings) : map_(map), warnings_(warnings) {}
    /// Line `number` of the file, `text` without its line end.
    void line(QByteArrayView text, int number);

private:
    HexMap& map_;
    MapLoadWarnings& warnings_;
};

/// The "[TEXTS]" section of `texts`, CR LF line ends, "[END]" included; empty when there
/// are none.
QByteArray texts_section_text(const std::vector<MapText>& texts);

} // namespace qor
