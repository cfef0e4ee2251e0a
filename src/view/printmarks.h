// SPDX-License-Identifier: MIT
#pragma once

#include "view/mapscene.h"
#include "view/pagelayout.h"

#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <array>
#include <vector>

class QPainter;

namespace qor {

/// Where the marks of one sheet of a Safe print go, in millimetres from the sheet's
/// corner. No two of them overlap (each with the width of its line), and none reaches
/// into the picture or off the sheet.
struct SheetMarks {
    std::vector<QLineF> crop_lines; ///< the picture's edges continued into the margins
    std::vector<QPointF> targets;   ///< registration marks' centres
    double radius = 0;              ///< of a registration mark's circle; its cross is 3 wide
    QString label;                  ///< empty when there is no room for one
    double label_size = 0;          ///< the letters' height
    QRectF label_box;               ///< the label's text box; its baseline is label_baseline
    double label_baseline = 0;

    /// What a registration mark at `centre` covers, its lines included: the box of its
    /// circle and its cross's arms across, and the same down.
    std::array<QRectF, 2> target_boxes(QPointF centre) const;
};

/// The line width of every mark, in millimetres.
inline constexpr double kMarkLineMm = 0.2;

/// The marks of `page`; none at all when its margins are narrower than 2 mm.
SheetMarks sheet_marks(const PageLayout& layout, const PrintPage& page,
                       const PrintOptions& options);

/// The margins of one sheet of a Safe print, the painter in millimetres from the
/// sheet's corner:
///
///     |    (+)(+)     label      (+)(+)    |   (+) registration mark on a line the
///   --+-----------------------------------+--  sheet shares with a neighbour: the
///     |  map area                   :     |    edge of the strip both show, and the
///     |                             :     |    edge of the neighbour's picture
///   --+-----------------------------------+--  -- crop marks on the picture's edges
///
/// Laying a sheet over its neighbour with their registration marks on top of each other
/// lines the pictures up hex for hex. Below the picture: the sheet's place ("row 2,
/// column 3 of 3x4") and the map's name, where no mark is, smaller or shorter (the place
/// alone) when it does not fit. See sheet_marks().
void draw_sheet_marks(QPainter& painter, const PageLayout& layout, const PrintPage& page,
                      const PrintOptions& options);

/// The first sheet of a Safe print: the whole map, small, with every sheet's area
/// outlined and numbered, under a title with the map's name, the sheet count and the
/// hex size; below the map the terrain key when the print has one.
void paint_assembly_page(QPainter& painter, const MapScene& s, const PageLayout& layout,
                         const PrintOptions& options);

/// The last sheet of a print that has a key page: the map's name and its terrain key.
void paint_key_page(QPainter& painter, const MapScene& s, const PageLayout& layout,
                    const PrintOptions& options);

} // namespace qor
