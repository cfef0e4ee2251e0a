// SPDX-License-Identifier: MIT
#pragma once

#include <QStringList>

namespace qor {

/// True when the arguments (without the program name) ask for the texts of a map:
/// "--list-texts" appears among them.
bool is_list_texts(const QStringList& arguments);

/// `qor --list-texts MAP.qor`: writes the map's texts to standard output as text_list()
/// lists them (UTF-8), without a window or a tileset. A map read with changes gives one
/// "warning:" line on standard error for each. Returns the exit code: 0 listed (also an
/// empty list), 1 the map could not be read, 2 a usage error.
int run_list_texts(const QStringList& arguments);

} // namespace qor
