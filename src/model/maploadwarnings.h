// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

namespace qor {

/// What reading a map file changed on the way: the map in memory is not what the file
/// holds. The reader fills it; the window shows it in one message and the headless
/// export prints one "warning:" line per entry of lines().
struct MapLoadWarnings {
    // A file that ends before its last hex: the missing lines read as 0 and false.
    bool cut = false;
    int end_line = 0;         ///< the last line the file has
    int incomplete_hexes = 0; ///< hexes with at least one missing line
    int total_hexes = 0;

    // Width and height lines past 255 (or below 0) are taken modulo 256.
    long long file_width = 0;
    long long file_height = 0;
    bool width_wrapped = false;
    bool height_wrapped = false;

    // Hexes that name sets this tileset lacks, counted once per hex and kind.
    int dropped_grounds = 0;  ///< drawn with ground 0 instead
    int dropped_features = 0; ///< left without a feature
    int dropped_zones = 0;    ///< zone flags of sets not loaded left out
    int dropped_roads = 0;    ///< road and river flags of sets not loaded left out

    // The sections after the last hex block.
    int bad_section_lines = 0;           ///< lines of read sections that were left out
    QStringList first_bad_section_lines; ///< what is wrong with the first few of them
    QStringList unended_sections;        ///< sections without "[END]", read to the end
    int stray_lines = 0;                 ///< lines in no section, left out
    int first_stray_line = 0;
    /// Hexsides naming sets this tileset lacks: kept and saved again, drawn nowhere.
    int unknown_hexside_sets = 0;

    /// Counts a section line that was left out, and keeps what was wrong with it when
    /// it is one of the first few.
    void note_bad_section_line(const QString& problem);

    /// True when the map differs from the file in any of the ways above.
    bool any() const;

    /// One sentence per change, without the file name, e.g. "the file ends early, at
    /// line 2000: 17 of 36 hexes are incomplete".
    QStringList lines() const;

    /// The whole warning for a message box: the file, every line, and what a save over
    /// it loses.
    QString message(const QString& file_name) const;
};

} // namespace qor
