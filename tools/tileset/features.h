// SPDX-License-Identifier: MIT
#pragma once

#include "artkit.h"
#include "catalogue.h"

namespace art {

/// The hex picture and mask of a feature, kept inside the hex shape, drawn `scale`
/// times larger.
Tile feature_tile(Feature kind, int scale = 1);

} // namespace art
