// SPDX-License-Identifier: MIT
#pragma once

#include "model/hexsides.h"

#include <QString>

#include <optional>

namespace qor {

/// The hex that `text` names on a map of width by height hexes: its number as the map
/// writes it ("0304"; six digits for three-digit columns and rows, "100120"), or column
/// and row with a comma ("3,4"). A five-digit number has one digit more in the column
/// or in the row ("10120" is 1012 0 or 10 120): it names the hex that is on the map; when
/// both are, it is a usage error asking for the comma form. Otherwise an error message
/// naming `what` and the map's size.
std::optional<QString> parse_hex_text(const QString& text, int width, int height,
                                      const QString& what, HexCoord& hex);

} // namespace qor
