// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

namespace qor {

/// True when the arguments (without the program name) ask for a headless export:
/// "--export" or "--export=..." appears among them.
bool is_headless_export(const QStringList& arguments);

/// Runs the headless export without any window:
///
///     qor --export OUT.bmp [--tileset DIR] [--water-level N] [--underwater-roads]
///         [--underwater-features] [--hex-numbers] [--scale N] [--hex-size LENGTH] MAP.qor
///
/// `arguments` exclude the program name. Creates a QGuiApplication on Qt's offscreen
/// platform when no application exists and no platform is chosen. Prints nothing on
/// success; an error goes to standard error as one line. Returns the exit code: 0 on
/// success, 1 when the tileset, the map or the write fails, 2 on a usage error.
/// "--help" and "--version" print to standard output and return 0.
int run_headless_export(const QStringList& arguments);

/// The export's "--help" text: a usage line, then each option on one line.
QString headless_export_usage();

} // namespace qor
