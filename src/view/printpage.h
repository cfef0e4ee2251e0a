// SPDX-License-Identifier: MIT
#pragma once

#include "view/mapscene.h"
#include "view/pagelayout.h"

#include <QPageLayout>
#include <QString>

#include <functional>
#include <optional>

class QPainter;
class QPagedPaintDevice;

namespace qor {

/// Called with the sheets done and the sheets in all while a print runs; returning false
/// cancels it.
using PrintProgress = std::function<bool(int done, int total)>;

/// The sheet of `layout` as a device wants it: the paper in the orientation the layout
/// took, no margins (the page painter keeps its own).
QPageLayout sheet_page_layout(const PageLayout& layout);

/// Paints sheet `index` (from 0, the assembly page of a Safe print first) of `layout`
/// with `painter`, whose device shows the whole sheet with (0, 0) at its top-left
/// corner. The map is drawn as pictures composed at print resolution, exactly
/// layout.mm_per_pixel millimetres a map pixel; hex numbers and level tags are written
/// as text over them, in the map font at the place they take in the hex picture, white
/// (the map font's colour) on a black shadow; the hex grid as lines. A Safe sheet gets
/// crop marks at the map's corners, registration marks on the lines it shares with its
/// neighbours, and a label with its place and the map's name.
void paint_print_page(QPainter& painter, const MapScene& s, const PageLayout& layout,
                      const PrintOptions& options, int index);

/// Paints every sheet of `layout` on `device` through `painter` (already begun on it),
/// starting a new page between sheets. False when `progress` cancelled.
bool paint_print_pages(QPainter& painter, QPagedPaintDevice& device, const MapScene& s,
                       const PageLayout& layout, const PrintOptions& options,
                       const PrintProgress& progress = {});

/// The scene of a print's pictures: the map without level tags, hex numbers and hex
/// grid, which a print writes over them as text and lines.
MapScene print_picture_scene(const MapScene& s);

/// The label of a map sheet: "row 2, column 3 of 3x4" (rows by columns).
QString page_position_text(const PrintPage& page, const PageLayout& layout);

/// Writes the print of the map in `s` as a PDF file at `path`, sheet by sheet, so that
/// memory holds about one band of one sheet at a time. The file is replaced only by a
/// complete document. Returns an error message (a layout that cannot be made, a file
/// that cannot be written), or nothing on success.
std::optional<QString> write_print_pdf(const MapScene& s, const PrintOptions& options,
                                       const QString& path, const PrintProgress& progress = {});

} // namespace qor
