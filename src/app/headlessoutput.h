// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <cstdio>

namespace qor {

// What the modes that run without a window (--export, --los, --trace, --list-texts, and
// the map checks) share: their exit statuses and how they write.

/// Done (also with warnings).
inline constexpr int kExitOk = 0;
/// The tileset, the map, an image or a write failed.
inline constexpr int kExitFailed = 1;
/// The command line was not understood.
inline constexpr int kExitUsage = 2;

/// Writes `text` and a line end to `stream` in the local encoding, at once.
void print_line(std::FILE* stream, const QString& text);

/// One line "qor: MESSAGE" on standard error, whatever line breaks the message holds.
void print_error(const QString& message);

/// The tileset folder `dir` as a path prefix ending in a separator; for an empty one the
/// default tileset of the installed or built program.
QString headless_tileset_folder(const QString& dir);

} // namespace qor
