// SPDX-License-Identifier: MIT
#pragma once

#include "artkit.h"
#include "catalogue.h"

namespace art {

/// The hex picture and mask of a feature, kept inside the hex shape.
Tile feature_tile(Feature kind);

} // namespace art
