// SPDX-License-Identifier: MIT
#pragma once

#include "model/hexmap.h"

#include <QString>

namespace qor {

/// The map's texts as a plain list for scenario sheets, one text a line in the map's
/// order, four fields separated by tabs:
///
///     0307	152.5	341	Hill 112
///     1004	480	600.3	Road to\nCaen
///
/// the hex under the anchor as the map numbers it (hex_number_text(), "-" over no hex),
/// the anchor's x and y in map pixels (at most one decimal), and the words with every
/// backslash written "\\", line end "\n", carriage return "\r" and tab "\t". Lines end in
/// LF; a map without texts gives an empty list.
QString text_list(const HexMap& map);

/// One text's words as text_list() writes them.
QString escaped_list_words(const QString& words);

} // namespace qor
