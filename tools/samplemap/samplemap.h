// SPDX-License-Identifier: MIT
#pragma once

#include "model/hexmap.h"

namespace sample {

/// The sample map of the default tileset: 15 by 17 hexes showing every ground,
/// feature, zone, hill set and road set, with raised and lowered ground and level tags.
qor::HexMap make_sample_map();

} // namespace sample
