// SPDX-License-Identifier: MIT
#pragma once

#include "model/mapfile.h"

#include <QString>

namespace qor {

/// Reads a map file for the window without ever waiting for data that may not come: a
/// FIFO, socket or device is refused unread, and a file that claims no bytes (an empty
/// file, or a kernel file in /proc such as kmsg, whose read waits for messages) is
/// judged as the empty file it claims to be. Everything else goes to read_map_file().
MapReadResult read_map_without_blocking(const QString& path, const MapSetCounts& counts);

} // namespace qor
