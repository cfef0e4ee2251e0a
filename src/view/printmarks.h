// SPDX-License-Identifier: MIT
#pragma once

#include "view/mapscene.h"
#include "view/pagelayout.h"

class QPainter;

namespace qor {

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
/// column 3 of 3x4") and the map's name.
void draw_sheet_marks(QPainter& painter, const PageLayout& layout, const PrintPage& page,
                      const PrintOptions& options);

/// The first sheet of a Safe print: the whole map, small, with every sheet's area
/// outlined and numbered, under a title with the map's name, the sheet count and the
/// hex size.
void paint_assembly_page(QPainter& painter, const MapScene& s, const PageLayout& layout,
                         const PrintOptions& options);

} // namespace qor
