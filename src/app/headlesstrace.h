// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

namespace qor {

/// True when the arguments (without the program name) ask for a headless trace:
/// "--trace" or "--trace=..." appears among them.
bool is_headless_trace(const QStringList& arguments);

/// Makes a map from a scanned board without any window:
///
///     qor --trace IMAGE --align CCRR=X,Y --align CCRR=X,Y ... --size WxH
///         [--tileset DIR] [--tolerance N] [--features] [--no-refine] OUT.qor
///
/// A new map of W by H blank hexes (as File > New makes them) gets its grounds from the
/// image, as Map > Underlay > Fill Ground from Underlay... gives them, the image laid
/// under the map by the reference points (hex CCRR has its centre at image pixel X, Y;
/// at least two). The map is written to OUT.qor, the image's place beside it in
/// OUT.qor.underlay, so that the editor shows the scan under the map. Prints the fit's
/// RMS error and how many hexes were left alone. Returns the exit code: 0 written, 1 an
/// image that cannot be read, points that give no fit, a tileset that fails or a write
/// that fails, 2 a usage error. "--help" prints the usage and returns 0.
int run_headless_trace(const QStringList& arguments);

/// The trace's "--help" text: a usage line, then each option on one line.
QString headless_trace_usage();

} // namespace qor
