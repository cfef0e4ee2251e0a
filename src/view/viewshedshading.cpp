// SPDX-License-Identifier: MIT
#include "view/viewshedshading.h"

#include "model/hexgeometry.h"
#include "model/hexlabels.h"
#include "model/sightcells.h"
#include "tileset/terrainfile.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>

namespace qor {

namespace {

// Shades the hexes of a computed viewshed over the map and draws a legend that explains the
// shades. The map pass narrows the area to a range of hexes, then fills their cells once per flag
// and rings the observer last. The legend takes its text from viewshed_legend_lines() and its
// swatches from the same two colours, so both must change together. Both painting functions save
// and restore the painter.
const QColor kUnseen(0, 0, 0, 120);
const QColor kCannotSee(200, 20, 20, 200);

/// The hex's cell of the line of sight (sightcells.h): the cells tile the map exactly,
/// so neighbouring shaded hexes meet without a seam of doubled shade.
QPolygonF cell_polygon(int col, int row) {
    QPolygonF polygon;
    for (int k = 0; k < 6; ++k)
        polygon << map_point(cell_corner({col, row}, k));
    return polygon;
}

// Both ends of the range are included. The flag is tested as a bit, so a hex holding both flags is
// filled in both passes. The painter's pen and brush stay changed; the caller restores them.
void fill_hexes(QPainter& painter, const Viewshed& shed, const HexRange& range, std::uint8_t flag,
                const QBrush& brush) {
    // An outline would spill over the neighbouring cells and darken their shared edges.
    painter.setPen(Qt::NoPen);
    painter.setBrush(brush);
    for (int col = range.first_col; col <= range.last_col; ++col)
        for (int row = range.first_row; row <= range.last_row; ++row)
            if (shed.at({col, row}) & flag)
                painter.drawPolygon(cell_polygon(col, row));
}

QString heights_text(const SightOptions& options) {
    return QStringLiteral("eye %1, target %2%3")
        .arg(height_text(options.eye_height), height_text(options.target_height),
             options.strict ? QStringLiteral(", strict") : QString());
}

} // namespace

void paint_viewshed(QPainter& painter, const Viewshed& shed, const QRectF& area) {
    // Without flags nothing is drawn, not even the observer's ring.
    if (shed.flags.empty())
        return;
    const HexRange range = visible_range(area.toAlignedRect(), shed.map_width, shed.map_height);
    if (range.empty())
        return;
    painter.save();
    // Smoothed edges of two translucent neighbours would blend into a visible seam, so the fills
    // run without antialiasing.
    painter.setRenderHint(QPainter::Antialiasing, false);
    fill_hexes(painter, shed, range, Viewshed::kUnseen, kUnseen);
    if (shed.reverse) {
        QBrush hatch(kCannotSee, Qt::BDiagPattern);
        // The hatching keeps its spacing on screen and in exports alike.
        hatch.setTransform(painter.transform().inverted());
        fill_hexes(painter, shed, range, Viewshed::kCannotSee, hatch);
    }
    // The observer: a white ring with a dark edge, as the sight line's.
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QPointF centre = QRectF(hex_picture_rect(shed.observer.col, shed.observer.row)).center();
    painter.setBrush(Qt::NoBrush);
    // At radius 9 the black pen covers 6.5 to 11.5 and the white one 7.5 to 10.5, which leaves a
    // dark edge of 1 on both sides.
    painter.setPen(QPen(Qt::black, 5));
    painter.drawEllipse(centre, 9, 9);
    painter.setPen(QPen(Qt::white, 3));
    painter.drawEllipse(centre, 9, 9);
    painter.restore();
}

// The order matters: paint_viewshed_legend() picks each swatch by line index, 1 for the dark shade
// and 2 for the hatching.
QStringList viewshed_legend_lines(const Viewshed& shed) {
    const QString observer = hex_number_text(shed.observer.col, shed.observer.row);
    QStringList lines;
    lines << QStringLiteral("Viewshed of %1 (%2)").arg(observer, heights_text(shed.options));
    lines << QStringLiteral("Dark: %1 hexes %2 cannot see")
                 .arg(shed.count(Viewshed::kUnseen))
                 .arg(observer);
    if (shed.reverse)
        lines << QStringLiteral("Hatched: %1 hexes that cannot see %2")
                     .arg(shed.count(Viewshed::kCannotSee))
                     .arg(observer);
    return lines;
}

void paint_viewshed_legend(QPainter& painter, const Viewshed& shed, const QRect& rect) {
    const QStringList lines = viewshed_legend_lines(shed);
    const QFontMetrics metrics(painter.font());
    const int swatch = metrics.height();
    int width = 0;
    for (const QString& line : lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    const int pad = 6;
    // Three pads: left of the swatch, between swatch and text, and right of the text.
    const int box_w = width + swatch + 3 * pad;
    // Each line takes the font height plus 2, the same step the loop below uses: three lines at
    // height 14 give 3 * 16 + 12 = 60.
    const int box_h = int(lines.size()) * (metrics.height() + 2) + 2 * pad;
    const QRect box(rect.left() + 8, rect.bottom() - 8 - box_h, box_w, box_h);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QColor(60, 60, 60));
    painter.setBrush(QColor(255, 255, 255, 230));
    painter.drawRect(box);
    int y = box.top() + pad;
    for (qsizetype i = 0; i < lines.size(); ++i, y += metrics.height() + 2) {
        const QRect sample(box.left() + pad, y + 1, swatch, metrics.height() - 2);
        // The title at index 0 gets no swatch, but its text is indented like the others. White
        // goes under each swatch because the shades are translucent and would otherwise mix with
        // the box colour.
        if (i == 1) {
            painter.fillRect(sample, Qt::white);
            painter.fillRect(sample, kUnseen);
        } else if (i == 2) {
            painter.fillRect(sample, Qt::white);
            painter.fillRect(sample, QBrush(kCannotSee, Qt::BDiagPattern));
        }
        painter.setPen(Qt::black);
        painter.drawText(QRect(sample.right() + pad, y, width + pad, metrics.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, lines[i]);
    }
    painter.restore();
}

} // namespace qor
