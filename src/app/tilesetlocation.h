// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <functional>

namespace qor {

/// Where the default tileset is looked for, relative to the executable's folder, in
/// order: "graphics/" beside it (the build folder, or a program unpacked in one folder),
/// then "../share/qor/graphics/" (an installed tree such as /usr/bin and /usr/share).
/// The first folder that holds a tileset information file wins; when none does, the
/// folder beside the executable is named, so that the error points at the usual place.
QString default_tileset_folder(const QString& program_folder,
                               const std::function<bool(const QString&)>& has_tileset);

/// True when `folder` (ending in a separator) holds a tileset information file, its
/// name in any letter case.
bool holds_tileset(const QString& folder);

/// The default tileset folder of the running program, ending in "/".
QString default_tileset_folder();

} // namespace qor
