// SPDX-License-Identifier: MIT
#pragma once

#include <QRect>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace qor {

/// How a map is spread over paper.
enum class PrintMode {
    Quick,     ///< the whole map scaled to fit one page
    SemiQuick, ///< true scale, tiled edge to edge
    Safe,      ///< true scale, tiled with overlap, marks, labels and an assembly page
};

/// Which way the paper lies. Automatic takes the one that needs fewer sheets (portrait on
/// a tie), or for a Quick print the one that shows the map larger.
enum class PaperOrientation { Automatic, Portrait, Landscape };

/// The most pages one print may have: a larger layout is refused.
inline constexpr int kMaxPrintPages = 1000;

/// Hex size across the flats that a print uses unless told otherwise: 1.25 in, the size
/// of the common large counters (and of a 1.25 in hex grid in board games).
inline constexpr double kDefaultHexSizeMm = 31.75;
/// Overlap of neighbouring pages in a "Safe" print unless told otherwise.
inline constexpr double kDefaultOverlapMm = 6.0;
/// Paper margin unless told otherwise: most printers cannot print nearer the edge, and
/// the marks and labels of a "Safe" print need the room.
inline constexpr double kDefaultMarginMm = 12.0;

/// The narrowest margin a sheet is given when the last row or column of sheets is widened
/// into its margins to hold what would otherwise take one more sheet of slivers: a quarter
/// of an inch less a little, which most printers still print.
inline constexpr double kMinimumMarginMm = 6.0;

/// Everything a print is made from besides the map itself.
struct PrintOptions {
    PrintMode mode = PrintMode::SemiQuick;
    double hex_size_mm = kDefaultHexSizeMm; ///< flat to flat; ignored by Quick
    QSizeF paper_mm{210.0, 297.0};          ///< the sheet, portrait (A4 unless told)
    PaperOrientation orientation = PaperOrientation::Automatic;
    double margin_mm = kDefaultMarginMm;   ///< on every side
    double overlap_mm = kDefaultOverlapMm; ///< Safe only; the other modes do not overlap
    bool hex_numbers = false;
    bool hex_grid = false;
    bool level_tags = true;
    QString map_name;   ///< written on every page of a Safe print
    bool draft = false; ///< compose the map at screen resolution (for a preview)
    /// The terrain key: every set the map shows with its picture and name. Nothing: on
    /// the assembly page of a Safe print, none in the other modes; true in another mode:
    /// a page of its own after the map's.
    std::optional<bool> terrain_key;
};

/// Whether the print has a terrain key (see PrintOptions::terrain_key).
inline bool prints_terrain_key(const PrintOptions& options) {
    return options.terrain_key.value_or(options.mode == PrintMode::Safe);
}

/// One sheet showing part of the map.
struct PrintPage {
    int row = 1;     ///< from 1, top to bottom
    int column = 1;  ///< from 1, left to right
    QRect area;      ///< the map pixels it shows
    QRectF place_mm; ///< where on the sheet they are drawn, from its top-left corner
};

/// The sheets of one print: the map pages in reading order (row by row), and for a Safe
/// print a first page before them showing how they fit together.
struct PageLayout {
    QSizeF paper_mm;         ///< the sheet as it lies (landscape: wider than high)
    bool landscape = false;  ///< the orientation taken (chosen, or the automatic choice)
    QRectF printable_mm;     ///< the sheet inside its margins
    double mm_per_pixel = 0; ///< size of one map pixel on paper
    int rows = 0;
    int columns = 0;
    int overlap_pixels = 0; ///< map pixels shared by neighbouring pages
    bool assembly_page = false;
    /// A last page holding the terrain key (asked for outside a Safe print).
    bool key_page = false;
    std::vector<PrintPage> pages;

    /// Sheets in all, the assembly page and the key page included.
    int page_count() const {
        return int(pages.size()) + (assembly_page ? 1 : 0) + (key_page ? 1 : 0);
    }
};

/// Millimetres per map pixel at a hex size of `hex_size_mm` across the flats: the flats
/// of a hex are one row pitch (51 map pixels) apart.
double mm_per_map_pixel(double hex_size_mm);

/// The sheet size of "A4", "A3", "Letter" or "Legal" (any letter case), portrait;
/// nothing for another name.
std::optional<QSizeF> paper_size_mm(const QString& name);

/// The paper names paper_size_mm() knows, in the order menus show them.
QStringList paper_names();

/// Lays out a map picture of `map_pixels` (see export_size()) on sheets as `options`
/// say. Returns an error message, and leaves `layout` alone, when the margins or the
/// overlap leave no room, or when the print would need more than kMaxPrintPages sheets.
///
/// Sheets are filled from the top-left. When what is left for the last column (row) of
/// sheets fits on the column before it with that column's sheets widened into their
/// margins, down to kMinimumMarginMm (never below the margin asked for), the column
/// before takes it, centred on its sheets, and the sheet is saved. Otherwise, when the last
/// column would show only parts of hexes, it starts earlier, so that it holds whole
/// hexes of two neighbouring columns (rows of both kinds of column) and the column before
/// shows that much less.
///
/// With PaperOrientation::Automatic both orientations are laid out and the one with
/// fewer sheets is taken (portrait on a tie); for Quick the one whose picture is larger.
std::optional<QString> make_page_layout(QSize map_pixels, const PrintOptions& options,
                                        PageLayout& layout);

/// True when `area` (map pixels) holds the whole picture of at least one hex of a map
/// whose picture is `map_pixels` (the hexes as hex_picture_rect() places them).
bool holds_whole_hex(const QRect& area, QSize map_pixels);

/// The picture scale (1 to 4) a print at `mm_per_pixel` is composed at: the smallest
/// giving at least 150 dots per inch, else 4.
int print_scale(double mm_per_pixel);

} // namespace qor
