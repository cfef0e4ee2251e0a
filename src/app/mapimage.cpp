// SPDX-License-Identifier: MIT
#include "app/mapimage.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace qor {

MapImage::MapImage(const QImage& surface, QWidget* parent) : QWidget(parent), surface_(surface) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Moves without a button down feed the status bar.
    setMouseTracking(true);
}

void MapImage::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // Beyond the surface (only while a resize is catching up) the window shows white.
    painter.fillRect(event->rect(), Qt::white);
    if (!surface_.isNull())
        painter.drawImage(QPoint(0, 0), surface_);
    if (overlay_) {
        painter.save();
        overlay_(painter);
        painter.restore();
    }
    if (!mark_)
        return;
    const QPolygonF mark = mark_();
    if (mark.isEmpty())
        return;
    // A thin two-tone line that shows on light and dark ground alike.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0, 0, 0), 3));
    painter.drawPolygon(mark);
    painter.setPen(QPen(QColor(255, 230, 0), 1));
    painter.drawPolygon(mark);
}

void MapImage::mousePressEvent(QMouseEvent* event) {
    emit pressed(event->button(), event->position().toPoint(), event->modifiers());
}

void MapImage::mouseMoveEvent(QMouseEvent* event) {
    emit moved(event->position().toPoint());
}

void MapImage::mouseReleaseEvent(QMouseEvent* event) {
    emit released(event->button(), event->position().toPoint());
}

void MapImage::leaveEvent(QEvent* event) {
    emit left();
    QWidget::leaveEvent(event);
}

void MapImage::wheelEvent(QWheelEvent* event) {
    // One notch is 120 units; touch pads send smaller amounts that add up.
    const QPoint delta = event->angleDelta();
    const bool sideways =
        event->modifiers().testFlag(Qt::ShiftModifier) || (delta.y() == 0 && delta.x() != 0);
    wheel_remainder_ += delta.y() != 0 ? delta.y() : delta.x();
    const int steps = wheel_remainder_ / 120;
    wheel_remainder_ -= steps * 120;
    if (steps != 0)
        emit wheeled(steps, sideways);
    event->accept();
}

} // namespace qor
