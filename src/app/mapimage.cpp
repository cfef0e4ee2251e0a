// SPDX-License-Identifier: MIT
#include "app/mapimage.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace qor {

MapImage::MapImage(const QImage& surface, QWidget* parent) : QWidget(parent), surface_(surface) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void MapImage::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // Beyond the surface (only while a resize is catching up) the window shows white.
    painter.fillRect(event->rect(), Qt::white);
    if (!surface_.isNull())
        painter.drawImage(QPoint(0, 0), surface_);
}

void MapImage::mousePressEvent(QMouseEvent* event) {
    emit pressed(event->button(), event->position().toPoint());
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
