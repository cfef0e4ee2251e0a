// SPDX-License-Identifier: MIT
#pragma once

#include "tileset/tilesetterrain.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace qor {

/// The kinds of set a terrain file names, one section each.
enum class TerrainKind : std::uint8_t { Ground, Feature, Zone, Road, Hexside };

/// The steepest step a ground's rule may give, in levels.
inline constexpr int kMaxStepRule = 100;

/// The role properties a kind of set may have, for messages: "water, wet, passable, step".
QString role_keys(TerrainKind kind);

/// Takes one role property of a set of `kind` (`key` in lower case, `value` trimmed) into
/// `roles`:
///
///     grounds    water = yes|no, wet = yes|no, passable = yes|no, step = 0..100
///     features   building = yes|no, passable = yes|no
///     zones      setup = yes|no
///     roads      river = yes|no
///     hexsides   role = cliff|crest|bridge|ford|river|none, passable = yes|no
///
/// yes and no may also be written true and false, in any letter case. Returns what is
/// wrong when the property cannot be taken (a key the kind has not, a value it does not
/// take), nothing when it was taken.
std::optional<QString> read_role_property(TerrainKind kind, const QString& key,
                                          const QString& value, SetRoles& roles);

/// Whether the kind has the role property `key` at all.
bool has_role_key(TerrainKind kind, const QString& key);

} // namespace qor
