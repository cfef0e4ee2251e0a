// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace qor {

/// The path of a tileset file: the folder prefix with the relative name appended
/// directly (no separator is added, so the prefix normally ends in one). Tilesets are
/// written for Windows, so "\" separates folders as well as "/"; every "\" becomes "/".
QString tileset_path(const QString& folder, const QString& relative);

/// Finds `path` (as made by tileset_path()) on disk. Where no file has exactly that
/// name, every folder and file name along the path is matched without regard to letter
/// case, since tilesets made on Windows often differ in case from the names their
/// information file gives ("icons\Raise.bmp" finds "icons/raise.bmp"). An exact match
/// always wins; among several names that differ only in case the first in name order is
/// taken. When nothing matches, `path` is returned unchanged, so that opening it fails
/// with a message naming the path that was asked for.
QString find_tileset_file(const QString& path);

} // namespace qor
