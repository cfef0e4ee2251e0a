// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QStringList>

namespace art {

/// The text of QORterrain.inf for the sets of the catalogue: the height every ground,
/// feature and hexside puts in a line of sight, the roles of the sets for the map checks
/// and the tileset's own rules, lines ending in CR LF. The hexsides are
/// those the information file names, each with its height from this tool's table; one
/// missing from the table is an error added to `errors`.
QByteArray terrain_file(QStringList& errors);

} // namespace art
