// SPDX-License-Identifier: MIT
#include "app/problembadges.h"

#include "app/mapview.h"
#include "model/hexgeometry.h"
#include "model/hexsidegeometry.h"

#include <QPainter>
#include <QPixmap>

#include <array>

namespace qor {

namespace {

/// The badge's radius in view pixels, whatever the zoom.
constexpr double kBadgeRadius = 6.5;

/// A badge centred on `at`: a disc in the severity's colour, ringed white, with "!" for
/// errors and warnings and "i" for notes.
void paint_badge(QPainter& painter, QPointF at, Severity severity, double radius) {
    painter.setPen(QPen(Qt::white, 1.5));
    painter.setBrush(severity_colour(severity));
    painter.drawEllipse(at, radius, radius);
    // The mark drawn as strokes, so that it is the same on every system's fonts.
    painter.setPen(QPen(Qt::white, radius / 3.2, Qt::SolidLine, Qt::RoundCap));
    const double h = radius * 0.5;
    if (severity == Severity::Note) {
        painter.drawPoint(at + QPointF(0, -h));
        painter.drawLine(at + QPointF(0, -h * 0.2), at + QPointF(0, h));
    } else {
        painter.drawLine(at + QPointF(0, -h), at + QPointF(0, h * 0.3));
        painter.drawPoint(at + QPointF(0, h));
    }
}

} // namespace

QColor severity_colour(Severity severity) {
    switch (severity) {
    case Severity::Error:
        return QColor(206, 32, 41);
    case Severity::Warning:
        return QColor(232, 140, 0);
    case Severity::Note:
        break;
    }
    return QColor(38, 110, 200);
}

QIcon severity_icon(Severity severity) {
    // Made once: the list asks for them for every row it paints.
    static const std::array<QIcon, 3> icons = [] {
        std::array<QIcon, 3> made;
        for (int k = 0; k < 3; ++k) {
            QPixmap pixmap(16, 16);
            pixmap.fill(Qt::transparent);
            QPainter painter(&pixmap);
            painter.setRenderHint(QPainter::Antialiasing);
            paint_badge(painter, QPointF(8, 8), Severity(k), 6.5);
            painter.end();
            made[std::size_t(k)] = QIcon(pixmap);
        }
        return made;
    }();
    return icons[std::size_t(severity)];
}

std::optional<QPointF> badge_point(const MapProblem& p) {
    switch (p.place.kind) {
    case ProblemPlace::Kind::Map:
        return std::nullopt;
    case ProblemPlace::Kind::Hex:
        return hex_centre(p.place.hex.col, p.place.hex.row) + QPointF(9, -11);
    case ProblemPlace::Kind::Edge:
        // A little into the hex the problem is told from, so that two problems of the
        // edge's two hexes stand apart.
        {
            const QPointF mid = edge_midpoint({p.place.hex, p.place.side});
            const QPointF centre = hex_centre(p.place.hex.col, p.place.hex.row);
            return mid + (centre - mid) * 0.25;
        }
    }
    return std::nullopt;
}

void ProblemBadges::paintOverlay(QPainter& painter) const {
    if (problems_.empty() && !chosen_)
        return;
    // Only what the view shows, with a badge's room around it.
    const QRectF shown = view_.visibleMapArea().adjusted(-20, -20, 20, 20);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    for (const MapProblem& p : problems_) {
        const std::optional<QPointF> at = badge_point(p);
        if (at && shown.contains(*at))
            paint_badge(painter, view_.mapToView(*at), p.severity, kBadgeRadius);
    }
    if (chosen_) {
        if (const std::optional<QPointF> at = badge_point(*chosen_)) {
            const QPointF centre = view_.mapToView(*at);
            paint_badge(painter, centre, chosen_->severity, kBadgeRadius);
            painter.setBrush(Qt::NoBrush);
            painter.setPen(QPen(Qt::black, 2.5));
            painter.drawEllipse(centre, kBadgeRadius + 4, kBadgeRadius + 4);
            painter.setPen(QPen(Qt::white, 1.5));
            painter.drawEllipse(centre, kBadgeRadius + 4, kBadgeRadius + 4);
        }
    }
    painter.restore();
}

} // namespace qor
