// SPDX-License-Identifier: MIT
#include "edit/pointpicktool.h"

#include "edit/toolview.h"

#include <QPainter>
#include <QPen>

namespace qor {

namespace {

/// Half the size of a mark's cross and the radius of its ring, in view pixels.
constexpr double kCross = 7;
constexpr double kRing = 5;

} // namespace

PointPickTool::PointPickTool(MapDocument& document, ToolView& view) : Tool(document, view) {}

QString PointPickTool::name() const {
    return QStringLiteral("Align Underlay");
}

void PointPickTool::setMarks(std::vector<Mark> marks) {
    marks_ = std::move(marks);
    view_.updateOverlay();
}

void PointPickTool::deactivate() {
    emit left();
}

void PointPickTool::press(const ToolEvent& event) {
    if (event.button != Qt::LeftButton || !event.in_view)
        return;
    // The middle of the view pixel under the pointer, whatever the zoom.
    const double half = 0.5 / view_.viewScale();
    emit picked(event.map_point + QPointF(half, half), event.hex);
}

void PointPickTool::paintOverlay(QPainter& painter) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = painter.font();
    font.setPixelSize(12);
    font.setBold(true);
    painter.setFont(font);
    for (std::size_t i = 0; i < marks_.size(); ++i) {
        const Mark& m = marks_[i];
        const QPointF at = view_.mapToView(m.on_image);
        const QPointF centre = view_.mapToView(m.hex_centre);
        const QColor colour = m.selected ? QColor(255, 200, 0) : QColor(255, 40, 40);
        // A dark line under a bright one shows on light and dark scans alike.
        for (const auto& [width, c] :
             {std::pair{4.0, QColor(0, 0, 0, 160)}, std::pair{2.0, colour}}) {
            painter.setPen(QPen(c, width));
            painter.drawLine(at - QPointF(kCross, 0), at + QPointF(kCross, 0));
            painter.drawLine(at - QPointF(0, kCross), at + QPointF(0, kCross));
            painter.drawEllipse(centre, kRing, kRing);
            painter.drawLine(at, centre);
        }
        const QString number = QString::number(i + 1);
        const QPointF label = at + QPointF(kCross + 2, -kCross - 2);
        painter.setPen(QColor(0, 0, 0));
        painter.drawText(label + QPointF(1, 1), number);
        painter.setPen(colour);
        painter.drawText(label, number);
    }
    painter.restore();
}

} // namespace qor
