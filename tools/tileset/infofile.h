// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

namespace art {

/// The text of QORtiles.inf for the sets of the catalogue: one record per set, kinds
/// in the order ground, feature, hill, zone, road, lines ending in CR LF.
QByteArray information_file();

} // namespace art
