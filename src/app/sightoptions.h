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

} // namespace qor
