// SPDX-License-Identifier: MIT
#include "view/sightprofilepainter.h"

#include "model/hexlabels.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace qor {

namespace {

const QColor kSky(236, 244, 252);
const QColor kGround(176, 140, 96);
const QColor kGroundEdge(110, 80, 50);
// Partly transparent, so the sky and the level lines behind the cover still show through.
const QColor kCover(60, 140, 60, 200);
const QColor kCoverEdge(30, 90, 30);
const QColor kPost(90, 90, 90);
const QColor kClear(30, 170, 60);
const QColor kBlocked(220, 30, 30);

/// Heights to the drawing: the part of the rect below the labels' margins.
struct Frame {
    QRectF plot;
    double low = 0;  ///< hundredths at the plot's bottom
    double high = 1; ///< at its top

    // t is the share of the sight line covered, 0 at the observer and 1 at the target; cells and
    // edges give their ends on the same scale.
    double x(double t) const { return plot.left() + t * plot.width(); }
    // Drawing y grows downwards, so the height is taken off the bottom. With low -100, high 200
    // and a plot 300 high, height 50 lies 150 above the bottom. The division needs high above low,
    // which frame_of ensures.
    double y(double hundredths) const {
        return plot.bottom() - (hundredths - low) / (high - low) * plot.height();
    }
};

Frame frame_of(const QRectF& rect, const SightProfile& profile, const QFontMetricsF& metrics) {
    Frame f;
    const double left = metrics.horizontalAdvance(QStringLiteral("-50")) + 8;
    const double bottom = metrics.height() + 4;
    f.plot = rect.adjusted(left, 6, -8, -bottom);
    // Starting from the two ends keeps the eye and the target inside the plot even when no cell is
    // on the map.
    double low = std::min(profile.result.observer_height, profile.result.target_height);
    double high = std::max(profile.result.observer_height, profile.result.target_height);
    for (const ProfileCell& c : profile.cells)
        if (c.on_map) {
            // Cells off the map are not drawn by paint_cells, so they must not stretch the scale
            // either.
            low = std::min<double>(low, c.level);
            high = std::max<double>(high, c.top);
        }
    for (const ProfileEdge& e : profile.edges)
        high = std::max<double>(high, e.top);
    // Whole levels around it all, with room under the lowest ground.
    f.low = std::floor(low / 100.0 - 0.5) * 100;
    // Ends at whole levels let paint_axis count them exactly. Heights 0 to 130 give -100 to 200.
    // If everything lies at 60, rounding gives only 0 to 100, and the minimum span of two levels
    // raises the top to 200.
    f.high = std::max(std::ceil(high / 100.0 + 0.25) * 100, f.low + 200);
    return f;
}

void paint_axis(QPainter& painter, const Frame& f, const QFontMetricsF& metrics) {
    const int levels = int(std::lround((f.high - f.low) / 100));
    // Marks only every step-th level so that labels don't run into each other: 12 levels with text
    // 15 high in a plot 100 high need 1.8, so every second level is marked. The floor of 1 under
    // the plot height keeps a flat or negative plot from breaking the division.
    const int step =
        std::max(1, int(std::ceil(levels * metrics.height() / std::max(1.0, f.plot.height()))));
    painter.setPen(QPen(QColor(0, 0, 0, 40), 1));
    for (int k = 0; k <= levels; k += step) {
        const double h = f.low + k * 100;
        painter.drawLine(QPointF(f.plot.left(), f.y(h)), QPointF(f.plot.right(), f.y(h)));
    }
    painter.setPen(Qt::black);
    for (int k = 0; k <= levels; k += step) {
        const double h = f.low + k * 100;
        // The box ends 4 left of the plot and is centred on its level line; it lies in the margin
        // frame_of left free.
        const QRectF label(f.plot.left() - 40, f.y(h) - metrics.height() / 2, 36, metrics.height());
        painter.drawText(label, Qt::AlignRight | Qt::AlignVCenter,
                         QString::number(std::lround(h / 100)));
    }
}

void paint_cells(QPainter& painter, const Frame& f, const SightProfile& profile) {
    for (const ProfileCell& c : profile.cells) {
        if (!c.on_map)
            continue;
        const double x0 = f.x(c.from);
        const double x1 = f.x(c.to);
        // Ground always reaches down to the plot's bottom, whatever the lowest level is; cover
        // stands on top of it from level to top.
        const QRectF ground(QPointF(x0, f.y(c.level)), QPointF(x1, f.plot.bottom()));
        const QRectF cover(QPointF(x0, f.y(c.top)), QPointF(x1, f.y(c.level)));
        if (c.beside) {
            // Beside the line, along an edge: a lighter, hatched column.
            painter.fillRect(ground, QBrush(kGroundEdge, Qt::BDiagPattern));
            if (c.top > c.level)
                painter.fillRect(cover, QBrush(kCoverEdge, Qt::FDiagPattern));
            continue;
        }
        painter.fillRect(ground, kGround);
        painter.setPen(QPen(kGroundEdge, 1.5));
        painter.drawLine(QPointF(x0, f.y(c.level)), QPointF(x1, f.y(c.level)));
        // A cell whose top equals its level has nothing on it; without the test its outline would
        // still be drawn as a line.
        if (c.top > c.level) {
            painter.fillRect(cover, kCover);
            painter.setPen(QPen(kCoverEdge, 1));
            painter.drawRect(cover);
        }
    }
}

void paint_edges(QPainter& painter, const Frame& f, const SightProfile& profile) {
    for (const ProfileEdge& e : profile.edges) {
        // The post stands from the lowest ground of the view up to its top.
        const double x0 = f.x(e.from);
        // An edge may start and end at the same place, so a post is at least 3 wide. Shifted left
        // by 1.5, such a post at x 100 covers 98.5 to 101.5 and stays centred on its edge.
        const double x1 = std::max(f.x(e.to), x0 + 3);
        painter.fillRect(QRectF(QPointF(x0 - 1.5, f.y(e.top)), QPointF(x1 - 1.5, f.plot.bottom())),
                         kPost);
    }
}

void paint_line(QPainter& painter, const Frame& f, const SightProfile& profile) {
    const SightResult& r = profile.result;
    const QPointF from(f.x(0), f.y(r.observer_height));
    const QPointF to(f.x(1), f.y(r.target_height));
    // blocked_from is a share of the line as well. A clear result draws nothing beyond this point,
    // so the green line reaches the target only if blocked_from is 1 then.
    const QPointF stop = from + (to - from) * r.blocked_from;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(kClear, 2.5, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(from, stop);
    if (!r.clear) {
        painter.setPen(QPen(kBlocked, 2.5, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(stop, to);
        painter.setBrush(kBlocked);
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(stop, 3.5, 3.5);
    }
    // The eye and the target.
    painter.setPen(QPen(Qt::black, 1.2));
    // Drawn after the line so that the circles cover its ends.
    painter.setBrush(Qt::white);
    painter.drawEllipse(from, 4, 4);
    painter.setBrush(r.clear ? kClear : kBlocked);
    painter.drawEllipse(to, 4, 4);
    painter.setRenderHint(QPainter::Antialiasing, false);
}

void paint_numbers(QPainter& painter, const Frame& f, const SightProfile& profile,
                   const QFontMetricsF& metrics) {
    painter.setPen(Qt::black);
    double free_from = -1e9; // labels never overlap: the next starts after the last
    // Each label is compared only with the last one drawn, so this relies on the cells running
    // from left to right.
    for (const ProfileCell& c : profile.cells) {
        if (c.beside || !c.on_map)
            continue;
        const QString text = hex_number_text(c.hex.col, c.hex.row);
        const double w = metrics.horizontalAdvance(text) + 4;
        const double centre = f.x((c.from + c.to) / 2);
        // A label that doesn't fit is dropped, not moved, and leaves free_from as it was, so the
        // next cell gets its chance.
        if (centre - w / 2 < free_from || centre - w / 2 < f.plot.left() - 4 ||
            centre + w / 2 > f.plot.right() + 8)
            continue;
        painter.drawText(QRectF(centre - w / 2, f.plot.bottom() + 2, w, metrics.height()),
                         Qt::AlignCenter, text);
        free_from = centre + w / 2;
    }
}

} // namespace

void paint_sight_profile(QPainter& painter, const QRectF& rect, const SightProfile& profile) {
    painter.save();
    const QFontMetricsF metrics(painter.font());
    const Frame f = frame_of(rect, profile, metrics);
    painter.fillRect(f.plot, kSky);
    paint_axis(painter, f, metrics);
    // Set only after the axis, whose labels lie left of the plot and would be cut off.
    painter.setClipRect(f.plot);
    paint_cells(painter, f, profile);
    paint_edges(painter, f, profile);
    paint_line(painter, f, profile);
    // The hex numbers stand below the plot, so the clip has to go first; restore brings back any
    // clip the caller had.
    painter.setClipping(false);
    paint_numbers(painter, f, profile, metrics);
    painter.setPen(QColor(90, 90, 90));
    // paint_line leaves a solid brush behind, with which the frame would be filled over the whole
    // drawing.
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(f.plot);
    painter.restore();
}

} // namespace qor
