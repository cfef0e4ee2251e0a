// SPDX-License-Identifier: MIT
#pragma once

#include "model/hexmap.h"
#include "model/maploadwarnings.h"

#include <QByteArray>
#include <QByteArrayView>

namespace qor {

/// The header of the hexside section.
inline constexpr char kHexsidesSection[] = "HEXSIDES";

/// Reads what follows the last hex block of a map file: `text` is the rest of the file,
/// whose first line is line `first_line` of the file. It may hold sections, each a line
/// "[NAME]", its lines, and a line "[END]"; empty lines between them are passed over.
///
/// "[HEXSIDES]" holds one edge a line, "column,row,side,set" in decimal (column and row
/// from 1, side 1 to 6, set from 0 to 254), either hex's view of the edge. A line that is
/// not four such numbers, names a hex off the map, or names an edge a line before named
/// is left out; a set the tileset lacks (`hexside_count` sets loaded) is kept. A section
/// of another name is kept in `map` as it stands.
///
/// "[TEXTS]" holds one text a line (text_record()); a bad record, or one whose anchor is
/// off the map's picture, is left out. Lines in no section are left out. A
/// section without "[END]" runs to the end of the file. Everything left out or
/// unended is counted in `warnings`.
void read_map_sections(QByteArrayView text, int first_line, int hexside_count, HexMap& map,
                       MapLoadWarnings& warnings);

/// The sections of the map as written after its last hex block, CR LF line ends:
/// "[HEXSIDES]" when the map has hexsides (each edge once, in its written form, by
/// column, row and side), "[TEXTS]" when it has texts (in their order), then the kept
/// sections as they were read. Empty for a map with none of these, so that such a map is
/// written as it always was.
QByteArray map_sections_text(const HexMap& map);

} // namespace qor
