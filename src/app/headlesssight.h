// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

namespace qor {

/// True when the arguments (without the program name) ask for a line of sight: "--los"
/// appears among them (before any "--").
bool is_headless_sight(const QStringList& arguments);

/// Answers one line of sight without any window:
///
///     qor --los FROM TO [--eye-height H] [--target-height H] [--strict] [--tileset DIR]
///         MAP.qor
///
/// prints "clear" or "blocked at CCRR (what blocks it)" on standard output, as the Line
/// of Sight tool says it, and returns 0; 1 when the tileset or the map cannot be read,
/// 2 on a usage error (an unknown hex, a height out of range). Ways in which the map or
/// the tileset's terrain file were read with changes are "warning:" lines on standard
/// error. "--help" prints the usage.
int run_headless_sight(const QStringList& arguments);

/// The usage text of "qor --los": a usage line, then each option on one line.
QString headless_sight_usage();

} // namespace qor
