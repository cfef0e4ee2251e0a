// SPDX-License-Identifier: MIT
#pragma once

#include "model/hexmap.h"

#include <QStringList>

// Map fixtures full of links, and the check that every link is two-sided.
namespace qor::test {

/// Every road flag that breaks the link rule, one line each ("3,4 set 1 side 2: ..."):
/// a flag on side s of a hex needs the hex across side s on the map with the flag of
/// the same set on the opposite side. Empty when every link is whole.
QStringList brokenLinks(const HexMap& map);

/// Links the hex at `c` with its neighbour across `side` in road set `set`, both flags.
void link(HexMap& map, HexCoord c, int side, int set);

/// A width by height map where every hex differs from every other (level, ground,
/// feature, tag and zones vary with the place) and links in road set 1 to every
/// neighbour; road set 2 runs down every third column and a river (set 3) bends
/// through the hexes where column + row is 7 or 8.
HexMap linkedMap(int width, int height);

/// A readable id of a hex's contents other than roads, for failure messages.
QString cellName(const hexcell& h);

} // namespace qor::test
