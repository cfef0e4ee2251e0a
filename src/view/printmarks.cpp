// SPDX-License-Identifier: MIT
#include "view/printmarks.h"

#include "model/hexgeometry.h"
#include "view/mapcompose.h"
#include "view/printpage.h"
#include "view/terrainkey.h"
#include "view/textpainter.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace qor {

namespace {

/// Room kept between any two marks, and between a mark and the picture or the paper's edge.
constexpr double kClearanceMm = 0.5;

/// The letters of page labels and of the assembly page: a sans face at ten times the
/// size, drawn at a tenth of the scale (fonts take whole pixel sizes).
QFont mark_font(double size) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(std::max(1, int(size * 10)));
    return font;
}

/// Writes `text` in a sans face `size` painter units high with its baseline centred on
/// `at` (or starting there, with Qt::AlignLeft).
void draw_centred_text(QPainter& painter, const QString& text, QPointF at, double size,
                       Qt::Alignment align = Qt::AlignHCenter) {
    painter.save();
    const QFont font = mark_font(size);
    painter.setFont(font);
    painter.translate(at);
    painter.scale(0.1, 0.1);
    const double width = QFontMetricsF(font).horizontalAdvance(text);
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
/// and this picture's edge, at both ends of the shared strip; one where they coincide.
std::vector<double> shared_lines(double first, double last, double overlap, bool before,
                                 bool after) {
    std::vector<double> lines;
    const auto add = [&](double at) {
        for (const double line : lines)
            if (std::abs(line - at) < 1e-6)
                return;
        lines.push_back(at);
    };
    if (before) {
        add(first);
        add(first + overlap);
    }
    if (after) {
        add(last - overlap);
        add(last);
    }
    return lines;
}

/// The least distance between neighbouring values; a large number for fewer than two.
double closest(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    double least = 1e9;
    for (std::size_t i = 1; i < values.size(); ++i)
        least = std::min(least, values[i] - values[i - 1]);
    return least;
}

/// The box a line covers with its width.
QRectF line_box(const QLineF& line) {
    const double half = kMarkLineMm / 2;
    return QRectF(line.p1(), line.p2()).normalized().adjusted(-half, -half, half, half);
}

/// `line`, from its first point, cut short where it would come within `clearance` of
/// `box`; the line is horizontal or vertical and starts outside the box.
QLineF cut_short(QLineF line, const QRectF& box, double clearance) {
    const QRectF keep_off = box.adjusted(-clearance, -clearance, clearance, clearance);
    if (!line_box(line).intersects(keep_off))
        return line;
    const double half = kMarkLineMm / 2;
    QPointF end = line.p2();
    if (line.p1().y() == line.p2().y())
        end.setX(line.p2().x() > line.p1().x() ? keep_off.left() - half : keep_off.right() + half);
    else
        end.setY(line.p2().y() > line.p1().y() ? keep_off.top() - half : keep_off.bottom() + half);
    return QLineF(line.p1(), end);
}

/// Free stretches of [from, to) once `taken` (intervals) are removed.
std::vector<std::pair<double, double>>
free_stretches(double from, double to, std::vector<std::pair<double, double>> taken) {
    std::sort(taken.begin(), taken.end());
    std::vector<std::pair<double, double>> free;
    double at = from;
    for (const auto& [a, b] : taken) {
        if (a > at)
            free.emplace_back(at, std::min(a, to));
        at = std::max(at, b);
    }
    if (at < to)
        free.emplace_back(at, to);
    return free;
}

/// Places the label in the margin below the picture, as near its middle as the marks
/// allow: smaller, then without the map's name, when it does not fit; not at all when
/// even that does not.
void place_label(SheetMarks& marks, const PageLayout& layout, const PrintPage& page,
                 const QString& place, const QString& name, double margin) {
    const QRectF& r = page.place_mm;
    std::vector<QRectF> boxes;
    for (const QLineF& line : marks.crop_lines)
        boxes.push_back(line_box(line));
    for (const QPointF& centre : marks.targets)
        for (const QRectF& box : marks.target_boxes(centre))
            boxes.push_back(box);
    const double largest = std::clamp(margin / 4, 1.0, 3.0);
    for (const QString& text : {place + QStringLiteral(" \u2014 ") + name, place}) {
        for (double size = largest; size >= largest * 0.6 - 1e-9; size -= largest * 0.1) {
            const QFontMetricsF metrics(mark_font(size));
            const double width = metrics.horizontalAdvance(text) / 10;
            const double baseline = r.bottom() + margin / 2 + size / 2;
            const double top = baseline - metrics.ascent() / 10;
            const double bottom = baseline + metrics.descent() / 10;
            if (top < r.bottom() + kClearanceMm || bottom > layout.paper_mm.height() - kClearanceMm)
                continue;
            std::vector<std::pair<double, double>> taken;
            for (const QRectF& box : boxes)
                if (box.bottom() + kClearanceMm > top && box.top() - kClearanceMm < bottom)
                    taken.emplace_back(box.left() - kClearanceMm, box.right() + kClearanceMm);
            // As near the picture's middle as a free stretch allows.
            double best_x = 0, best_distance = -1;
            for (const auto& [a, b] :
                 free_stretches(kClearanceMm, layout.paper_mm.width() - kClearanceMm, taken)) {
                if (b - a < width)
                    continue;
                const double x = std::clamp(r.center().x() - width / 2, a, b - width);
                const double distance = std::abs(x + width / 2 - r.center().x());
                if (best_distance < 0 || distance < best_distance) {
                    best_x = x;
                    best_distance = distance;
                }
            }
            if (best_distance < 0)
                continue;
            marks.label = text;
            marks.label_size = size;
            marks.label_baseline = baseline;
            marks.label_box = QRectF(best_x, top, width, bottom - top);
            return;
        }
    }
}

} // namespace

std::array<QRectF, 2> SheetMarks::target_boxes(QPointF centre) const {
    const double half = kMarkLineMm / 2;
    const double arm = radius * 1.5 + half, circle = radius + half;
    return {QRectF(centre - QPointF(arm, circle), centre + QPointF(arm, circle)),
            QRectF(centre - QPointF(circle, arm), centre + QPointF(circle, arm))};
}

SheetMarks sheet_marks(const PageLayout& layout, const PrintPage& page,
                       const PrintOptions& options) {
    SheetMarks marks;
    const QRectF& r = page.place_mm;
    // The narrowest margin of the sheet: a widened picture has less than the others.
    const double margin =
        std::min({layout.printable_mm.left(), layout.printable_mm.top(), r.left(), r.top(),
                  layout.paper_mm.width() - r.right(), layout.paper_mm.height() - r.bottom()});
    if (margin < 2)
        return marks; // no room for marks outside the picture
    const double overlap = layout.overlap_pixels * layout.mm_per_pixel;
    const std::vector<double> xs =
        shared_lines(r.left(), r.right(), overlap, page.column > 1, page.column < layout.columns);
    const std::vector<double> ys =
        shared_lines(r.top(), r.bottom(), overlap, page.row > 1, page.row < layout.rows);
    // Neighbouring marks on one side keep clear of each other (their crosses 3 radii
    // wide), and so do the two marks beside a corner, half a margin from it each way
    // (a cross's arm against the other's circle: 2.5 radii).
    const double clearance = std::min(kClearanceMm, margin / 10);
    const double lines = kMarkLineMm + clearance;
    marks.radius =
        std::max(0.0, std::min({2.0, margin / 5, (std::min(closest(xs), closest(ys)) - lines) / 3,
                                (margin / 2 - lines) / 2.5}));
    const bool targets = marks.radius > 0.2;
    // Registration marks on the lines shared with the neighbours, in the middle of the
    // margins on both sides of the picture.
    if (targets) {
        for (const double x : xs) {
            marks.targets.emplace_back(x, r.top() - margin / 2);
            marks.targets.emplace_back(x, r.bottom() + margin / 2);
        }
        for (const double y : ys) {
            marks.targets.emplace_back(r.left() - margin / 2, y);
            marks.targets.emplace_back(r.right() + margin / 2, y);
        }
    }
    // Crop marks: each picture edge continued into the margin, short of the corner and
    // of any registration mark in their way; left out where that leaves too little, as the
    // registration mark on the same line marks the edge there.
    const double gap = std::min(1.0, margin / 6);
    const double length = std::max(0.5, margin / 2 - std::min(2.0, margin / 5) - gap);
    for (const QPointF corner : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()}) {
        const double sx = corner.x() == r.left() ? -1 : 1;
        const double sy = corner.y() == r.top() ? -1 : 1;
        for (QLineF line :
             {QLineF(corner + QPointF(sx * gap, 0), corner + QPointF(sx * (gap + length), 0)),
              QLineF(corner + QPointF(0, sy * gap), corner + QPointF(0, sy * (gap + length)))}) {
            for (const QPointF& centre : marks.targets)
                for (const QRectF& box : marks.target_boxes(centre))
                    line = cut_short(line, box, clearance);
            if (line.length() >= 0.5)
                marks.crop_lines.push_back(line);
        }
    }
    const QString name = options.map_name.isEmpty() ? QStringLiteral("Untitled") : options.map_name;
    place_label(marks, layout, page, page_position_text(page, layout), name, margin);
    return marks;
}

void draw_sheet_marks(QPainter& painter, const PageLayout& layout, const PrintPage& page,
                      const PrintOptions& options) {
    const SheetMarks marks = sheet_marks(layout, page, options);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, kMarkLineMm));
    painter.setBrush(Qt::NoBrush);
    for (const QLineF& line : marks.crop_lines)
        painter.drawLine(line);
    for (const QPointF& centre : marks.targets)
        draw_target(painter, centre, marks.radius);
    if (!marks.label.isEmpty())
        draw_centred_text(painter, marks.label,
                          QPointF(marks.label_box.left(), marks.label_baseline), marks.label_size,
                          Qt::AlignLeft);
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

    // The whole map, as large as fits below the title, with the key below it or beside.
    const QSize map_size = export_size(s.map_width(), s.map_height());
    QRectF below(room.left(), room.top() + 19, room.width(), room.height() - 19);
    if (prints_terrain_key(options)) {
        const std::vector<KeyEntry> key = terrain_key_entries(s);
        const KeyPlaces places = place_terrain_key(int(key.size()), below, QSizeF(map_size));
        below = places.map;
        paint_terrain_key(painter, key, places.key);
    }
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
    painter.setRenderHint(QPainter::LosslessImageRendering); // as the map sheets
    painter.drawImage(QPointF(0, 0), picture);
    paint_map_texts(painter, s.map.texts(), QRectF(QPointF(0, 0), QSizeF(map_size)),
                    TextHalo::Lines);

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

void paint_key_page(QPainter& painter, const MapScene& s, const PageLayout& layout,
                    const PrintOptions& options) {
    const QRectF room = layout.printable_mm;
    const QString name = options.map_name.isEmpty() ? QStringLiteral("Untitled") : options.map_name;
    draw_centred_text(painter, name, QPointF(room.left(), room.top() + 6), 6, Qt::AlignLeft);
    paint_terrain_key(painter, terrain_key_entries(s),
                      QRectF(room.left(), room.top() + 12, room.width(), room.height() - 12));
}

} // namespace qor
