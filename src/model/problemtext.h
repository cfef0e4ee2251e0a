// SPDX-License-Identifier: MIT
#pragma once

#include "model/mapproblem.h"

#include <QString>

namespace qor {

struct CheckTerrain;
struct Tileset;

/// The place of a problem as its hex number, "0507"; empty for the whole map.
QString place_text(const ProblemPlace& place);

/// The message of a problem without its place, naming the sets by their names in
/// `tiles` and the tileset's rules from `terrain`: "road link to 0508 has no road back".
QString problem_text(const MapProblem& p, const Tileset& tiles, const CheckTerrain& terrain);

/// The place and the message as one line, "0507: road link to 0508 has no road back", or
/// the message alone for the whole map.
QString problem_line(const MapProblem& p, const Tileset& tiles, const CheckTerrain& terrain);

} // namespace qor
