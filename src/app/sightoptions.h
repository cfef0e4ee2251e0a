// SPDX-License-Identifier: MIT
#pragma once

#include "model/hexsides.h"
#include "model/lineofsight.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace qor {

/// The line-of-sight options of the command line (qor --los, qor --export --viewshed).
struct SightRequest {
    SightOptions options;    ///< the heights (default 0.5 each) and the rule
    bool cannot_see = false; ///< --cannot-see: the hexes that cannot see the observer too
    QStringList given;       ///< the options given
};

/// True for "--eye-height", "--target-height", "--strict" and "--cannot-see".
bool is_sight_option(const QString& name);
/// True for the sight options that take a value (the heights).
bool sight_option_takes_value(const QString& name);
/// Applies one sight option with its value (empty for a flag) to `request`; a usage
/// error message for a height that is not one ("--eye-height takes a number of levels
/// from 0 to 100 with at most two decimals, not "-1"").
std::optional<QString> parse_sight_option(const QString& name, const QString& value,
                                          SightRequest& request);

/// The hex that `text` names on a map of width by height hexes: its number as the map
/// writes it ("0304"; six digits for three-digit columns and rows, "100120"), or column
/// and row with a comma ("3,4"). A five-digit number has one digit more in the column
/// or in the row ("10120" is 1012 0 or 10 120): it names the hex that is on the map; when
/// both are, it is a usage error asking for the comma form. Otherwise an error message
/// naming `what` and the map's size.
std::optional<QString> parse_hex_text(const QString& text, int width, int height,
                                      const QString& what, HexCoord& hex);

} // namespace qor
