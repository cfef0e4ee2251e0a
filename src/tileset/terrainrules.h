// SPDX-License-Identifier: MIT
#pragma once

#include "tileset/tilesetterrain.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace qor {

/// Rules kept from one terrain file; the rest are left out with a warning.
inline constexpr int kMaxTerrainRules = 1000;

/// The sets of `names` that `name` names: those of exactly that name, else those of that
/// name in another letter case, else "set N" for the set at list index N; none for none.
std::vector<int> sets_named(const QStringList& names, const QString& name);

/// The outcome of reading one line of a terrain file's [RULES] section.
struct RuleRead {
    std::optional<TerrainRule> rule;
    QString error; ///< what is wrong, when there is no rule
};

/// Reads one rule, written
///
///     FEATURE[, FEATURE...] on GROUND[, GROUND...][: SEVERITY[: MESSAGE]]
///
/// "Heavy Woods, Light Woods on Swamp: warning: woods do not grow in a swamp". The
/// features and grounds are named as a set line names its set (sets_named(), in
/// `features` and `grounds`); "on" is a word of its own in any letter case, and where a
/// name holds it or a colon too, the split that names sets on both sides is taken, the
/// first of them. SEVERITY is error, warning or note (any letter case; warning when left
/// out); the MESSAGE is the rest of the line, said after the pair in the check's
/// message.
RuleRead parse_terrain_rule(const QString& line, const QStringList& features,
                            const QStringList& grounds);

} // namespace qor
