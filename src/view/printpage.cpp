// SPDX-License-Identifier: MIT
// One printed sheet: the map area as pictures at print resolution, the labels as text and
// the grid as lines over them, all in the sheet's millimetres.
#include "view/printpage.h"

#include "model/hexgeometry.h"
#include "model/hexlabels.h"
#include "view/bandcomposer.h"
#include "view/hexnumberlines.h"
#include "view/labelplaces.h"
#include "view/mapcompose.h"
#include "view/printgrid.h"
#include "view/printmarks.h"
#include "view/textlayer.h"
#include "view/textpainter.h"

#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>

namespace qor {

namespace {

/// Composed pixels in one band of a sheet (4 MB): a sheet of a large map at 4 times the
/// size would otherwise hold well over 100 MB at once.
constexpr qint64 kBandPixels = qint64(1) << 20;

/// Painter units become millimetres from the sheet's top-left corner.
void use_millimetres(QPainter& painter) {
    painter.resetTransform();
    painter.scale(painter.device()->logicalDpiX() / 25.4, painter.device()->logicalDpiY() / 25.4);
}

/// Draws the map pixels of `area` as pictures composed at `scale` times the size, band by
/// band. Each band reaches one map row into the next, which covers it again: neighbouring
/// pictures overlap instead of meeting on a hairline a viewer might leave white.
void draw_map_pictures(QPainter& painter, const MapScene& s, const QRect& area, int scale) {
    const int band_rows =
        int(std::max<qint64>(1, kBandPixels / (qint64(area.width()) * scale * scale)));
    const MapScene bare = print_picture_scene(s);
    const auto part_of = [&](const Band& band) {
        return QRect(area.left(), area.top() + band.top, area.width(),
                     std::min(band.rows + 1, area.height() - band.top));
    };
    // On the painter's thread alone: a sheet holds one band at a time.
    run_bands(
        area.size(), band_rows, false, 1,
        [&](Band& band) {
            compose_map(band.picture, bare, part_of(band), ComposeScale::times(scale));
        },
        [&](const Band& band) {
            painter.drawImage(QRectF(part_of(band)), band.picture);
            return true;
        });
}

/// One label of the hex picture at `corner`: the shadow, then the text, each with its
/// text box's top-left at its place, both in the font that fits their room.
void draw_label(QPainter& painter, const QFont& font, const QColor& colour, const QString& text,
                QPoint corner, QPoint shadow, QPoint at) {
    const QFont fitted = fit_label_font(font, text, label_room(shadow, at));
    const int ascent = QFontMetrics(fitted).ascent();
    painter.setFont(fitted);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(corner + shadow + QPoint(0, ascent)), text);
    painter.setPen(colour);
    painter.drawText(QPointF(corner + at + QPoint(0, ascent)), text);
}

/// Level tags and hex numbers of every hex whose picture meets `area`, as text.
void draw_labels(QPainter& painter, const MapScene& s, const QRect& area,
                 const PrintOptions& options) {
    if (!options.hex_numbers && !options.level_tags)
        return;
    // In pixels: a font given in points would grow with the printer's resolution.
    const QFont font = font_in_pixels(s.look.font.font);
    const HexRange range = visible_range(area, s.map_width(), s.map_height());
    for (int col = range.first_col; col <= range.last_col; ++col) {
        for (int row = range.first_row; row <= range.last_row; ++row) {
            const hexcell& hex = s.map.at(col, row);
            const QPoint corner = hex_picture_rect(col, row).topLeft();
            if (options.level_tags && hex.level_tag)
                draw_label(painter, font, s.look.font.color, level_tag_text(hex.level), corner,
                           kLevelTagShadow, kLevelTagText);
            if (!options.hex_numbers)
                continue;
            const HexNumberLines number = hex_number_lines(col, row, font);
            for (int i = 0; i < number.count; ++i) {
                const LabelLine& line = number.lines[std::size_t(i)];
                draw_label(painter, font, s.look.font.color, line.text, corner, line.shadow,
                           line.at);
            }
        }
    }
}

/// The map part of one sheet; the painter is in millimetres.
void draw_map_page(QPainter& painter, const MapScene& s, const PageLayout& layout,
                   const PrintPage& page, const PrintOptions& options) {
    painter.save();
    // From map pixels to the sheet: the area's corner on the page's place, at true scale.
    painter.translate(page.place_mm.topLeft());
    painter.scale(layout.mm_per_pixel, layout.mm_per_pixel);
    painter.translate(-page.area.topLeft());
    painter.setClipRect(page.area);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Stored without loss: a PDF writer would otherwise keep the pictures as JPEG, whose
    // artefacts show along hex edges and thin lines.
    painter.setRenderHint(QPainter::LosslessImageRendering);
    draw_map_pictures(painter, s, page.area, options.draft ? 1 : print_scale(layout.mm_per_pixel));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    draw_print_grid(painter, s, page.area, layout.mm_per_pixel, options);
    draw_labels(painter, s, page.area, options);
    // The map's texts over everything, as text: selectable and sharp in a PDF.
    paint_map_texts(painter, s.map.texts(), QRectF(page.area), TextHalo::Lines);
    painter.restore();
}

} // namespace

QPageLayout sheet_page_layout(const PageLayout& layout) {
    const QSizeF portrait = layout.landscape ? layout.paper_mm.transposed() : layout.paper_mm;
    return QPageLayout(QPageSize(portrait, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch),
                       layout.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

MapScene print_picture_scene(const MapScene& s) {
    MapScene bare = s;
    bare.look.labels = false;
    bare.look.hex_grid = false;
    return bare;
}

QString page_position_text(const PrintPage& page, const PageLayout& layout) {
    return QStringLiteral("row %1, column %2 of %3x%4")
        .arg(page.row)
        .arg(page.column)
        .arg(layout.rows)
        .arg(layout.columns);
}

void paint_print_page(QPainter& painter, const MapScene& s, const PageLayout& layout,
                      const PrintOptions& options, int index) {
    if (index < 0 || index >= layout.page_count())
        return;
    painter.save();
    use_millimetres(painter);
    if (layout.assembly_page && index == 0) {
        paint_assembly_page(painter, s, layout, options);
    } else if (layout.key_page && index == layout.page_count() - 1) {
        paint_key_page(painter, s, layout, options);
    } else {
        const PrintPage& page = layout.pages[std::size_t(index - (layout.assembly_page ? 1 : 0))];
        draw_map_page(painter, s, layout, page, options);
        if (options.mode == PrintMode::Safe)
            draw_sheet_marks(painter, layout, page, options);
    }
    painter.restore();
}

bool paint_print_pages(QPainter& painter, QPagedPaintDevice& device, const MapScene& s,
                       const PageLayout& layout, const PrintOptions& options,
                       const PrintProgress& progress) {
    const int total = layout.page_count();
    for (int index = 0; index < total; ++index) {
        if (progress && !progress(index, total))
            return false;
        if (index > 0)
            device.newPage();
        paint_print_page(painter, s, layout, options, index);
    }
    return !progress || progress(total, total);
}

} // namespace qor
