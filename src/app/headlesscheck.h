// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

namespace qor {

/// True when the arguments (without the program name) ask for a headless check:
/// "--check" appears among them (before any "--").
bool is_headless_check(const QStringList& arguments);

/// Checks maps without any window, in the manner of a compiler:
///
///     qor --check MAP.qor... [--tileset DIR] [--format text|json] [--water-level N]
///         [--underwater-roads] [--underwater-features] [--all-checks]
///
/// Text prints one line per problem on standard output, "FILE:CCRR: severity: message
/// [check-id]" ("FILE: severity: ..." for the whole map); json one JSON array of objects
/// for all the maps. A map's checks file (MAP.qor.checks) switches checks off unless
/// --all-checks. A map or tileset that cannot be read is said on standard error as one
/// line. Returns 0 when no map has an error, 1 when one has or cannot be read (or the
/// tileset cannot), 2 on a usage error. "--help" and "--version" print to standard output
/// and return 0.
int run_headless_check(const QStringList& arguments);

/// The check's "--help" text.
QString headless_check_usage();

} // namespace qor
