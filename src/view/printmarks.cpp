// SPDX-License-Identifier: MIT
#include "view/printmarks.h"

#include "model/hexgeometry.h"
#include "view/mapcompose.h"
#include "view/printpage.h"

#include <QPainter>

#include <algorithm>
#include <vector>

namespace qor {

namespace {

constexpr double kMarkLineMm = 0.2;

/// Writes `text` in a sans face `size` painter units high with its baseline centred on
/// `at` (or starting there, with Qt::AlignLeft). Fonts take whole pixel sizes, so the
/// text is drawn at a tenth of the scale, in tenths of a unit.
void draw_centred_text(QPainter& painter, const QString& text, QPointF at, double size,
                       Qt::Alignment align = Qt::AlignHCenter) {
    painter.save();
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(std::max(1, int(size * 10)));
    painter.setFont(font);
    painter.translate(at);
    painter.scale(0.1, 0.1);
    const double width = painter.fontMetrics().horizontalAdvance(text);
    const double x = align & Qt::AlignLeft ? 0.0 : -width / 2;
    painter.drawText(QPointF(x, 0), text);
    painter.restore();
}

/// A registration mark: a circle with a cross through its centre.
void draw_target(QPainter& painter, QPointF centre, double radius) {
    painter.drawEllipse(centre, radius, radius);
    painter.drawLine(centre - QPointF(radius * 1.5, 0), centre + QPointF(radius * 1.5, 0));
    painter.drawLine(centre - QPointF(0, radius * 1.5), centre + QPointF(0, radius * 1.5));
}

/// Lines a sheet shares with its neighbour along one axis: the neighbour's picture edge
/// and this picture's edge, at both ends of the shared strip.
std::vector<double> shared_lines(double first, double last, double overlap, bool before,
                                 bool after) {
    std::vector<double> lines;
    if (before)
        lines.insert(lines.end(), {first, first + overlap});
    if (after)
        lines.insert(lines.end(), {last - overlap, last});
    return lines;
}

/// The sheet's place and the map's name in the margin below the picture.
void draw_page_label(QPainter& painter, const PageLayout& layout, const PrintPage& page,
                     const PrintOptions& options, double margin) {
    const QString name = options.map_name.isEmpty() ? QStringLiteral("Untitled") : options.map_name;
    const QString text = page_position_text(page, layout) + QStringLiteral(" \u2014 ") + name;
    const double size = std::clamp(margin / 4, 1.0, 3.0);
    const QRectF& r = page.place_mm;
    draw_centred_text(painter, text, QPointF(r.center().x(), r.bottom() + margin / 2 + size / 2),
                      size);
}

} // namespace

void draw_sheet_marks(QPainter& painter, const PageLayout& layout, const PrintPage& page,
                      const PrintOptions& options) {
    const double margin = layout.printable_mm.left();
    if (margin < 2)
        return; // no room for marks outside the picture
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, kMarkLineMm));
    painter.setBrush(Qt::NoBrush);
    const QRectF& r = page.place_mm;
    const double radius = std::min(2.0, margin / 5);
    const double gap = std::min(1.0, margin / 6);
    const double length = std::max(0.5, margin / 2 - radius - gap);

    // Crop marks: each picture edge continued into the margin, short of the corner.
    for (const QPointF corner : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()}) {
        const double sx = corner.x() == r.left() ? -1 : 1;
        const double sy = corner.y() == r.top() ? -1 : 1;
        painter.drawLine(corner + QPointF(sx * gap, 0), corner + QPointF(sx * (gap + length), 0));
        painter.drawLine(corner + QPointF(0, sy * gap), corner + QPointF(0, sy * (gap + length)));
    }

    // Registration marks on the lines shared with the neighbours, in the middle of the
    // margins on both sides of the picture.
    const double overlap = layout.overlap_pixels * layout.mm_per_pixel;
    for (const double x : shared_lines(r.left(), r.right(), overlap, page.column > 1,
                                       page.column < layout.columns)) {
        draw_target(painter, QPointF(x, r.top() - margin / 2), radius);
        draw_target(painter, QPointF(x, r.bottom() + margin / 2), radius);
    }
    for (const double y :
         shared_lines(r.top(), r.bottom(), overlap, page.row > 1, page.row < layout.rows)) {
        draw_target(painter, QPointF(r.left() - margin / 2, y), radius);
        draw_target(painter, QPointF(r.right() + margin / 2, y), radius);
    }
    draw_page_label(painter, layout, page, options, margin);
    painter.restore();
}

void paint_assembly_page(QPainter& painter, const MapScene& s, const PageLayout& layout,
                         const PrintOptions& options) {
    const QRectF room = layout.printable_mm;
    const QString name = options.map_name.isEmpty() ? QStringLiteral("Untitled") : options.map_name;
    draw_centred_text(painter, name, QPointF(room.left(), room.top() + 6), 6, Qt::AlignLeft);
    const QString sheets =
        QStringLiteral("%1 sheets, %2x%3 (rows x columns), hexes %4 mm (%5 in) across the flats.")
            .arg(layout.pages.size())
            .arg(layout.rows)
            .arg(layout.columns)
            .arg(options.hex_size_mm, 0, 'f', 2)
            .arg(options.hex_size_mm / 25.4, 0, 'f', 2);
    draw_centred_text(painter, sheets, QPointF(room.left(), room.top() + 11), 3, Qt::AlignLeft);
    draw_centred_text(painter,
                      QStringLiteral("Lay each sheet over its neighbour with their marks on top "
                                     "of each other."),
                      QPointF(room.left(), room.top() + 15), 3, Qt::AlignLeft);

    // The whole map, as large as fits below the title.
    const QSize map_size = export_size(s.map_width(), s.map_height());
    const QRectF below(room.left(), room.top() + 19, room.width(), room.height() - 19);
    if (map_size.isEmpty() || below.height() <= 0)
        return;
    const double fit =
        std::min(below.width() / map_size.width(), below.height() / map_size.height());
    QImage picture;
    compose_map(picture, print_picture_scene(s), QRect(QPoint(0, 0), map_size));
    painter.save();
    painter.translate(below.topLeft());
    painter.scale(fit, fit);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QPointF(0, 0), picture);

    // Every sheet's area, and its number in the part no earlier sheet shows.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(200, 0, 0), 0.4 / fit));
    const int overlap = layout.overlap_pixels;
    for (const PrintPage& page : layout.pages) {
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(page.area));
        const QRectF own = QRectF(page.area).adjusted(page.column > 1 ? overlap : 0,
                                                      page.row > 1 ? overlap : 0, 0, 0);
        const double size = std::min(own.width(), own.height()) / 4;
        painter.save();
        painter.setPen(QColor(200, 0, 0));
        draw_centred_text(painter, QStringLiteral("%1,%2").arg(page.row).arg(page.column),
                          own.center() + QPointF(0, size / 2), size);
        painter.restore();
    }
    painter.restore();
}

} // namespace qor
