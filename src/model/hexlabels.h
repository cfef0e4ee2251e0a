// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace qor {

/// Text of a level tag: the level (stored level - 100) in decimal, "-" before a negative.
QString level_tag_text(int stored_level);

/// Text of a hex number: column then row, each at least two digits ("0307", "10012").
QString hex_number_text(int col, int row);

} // namespace qor
