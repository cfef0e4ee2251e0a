// SPDX-License-Identifier: MIT
#include "app/mapimage.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace qor {

MapImage::MapImage(const QImage& surface, QWidget* parent) : QWidget(parent), surface_(&surface) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Moves without a button down feed the status bar.
    setMouseTracking(true);
    // The panning keys reach the map once it has the focus (a click gives it).
    setFocusPolicy(Qt::StrongFocus);
}

void MapImage::setSurface(const QImage& surface) {
    surface_ = &surface;
    update();
}

void MapImage::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // Beyond the surface (only while a resize is catching up) the window shows white.
    painter.fillRect(event->rect(), Qt::white);
    if (!surface_->isNull())
        painter.drawImage(QPoint(0, 0), *surface_);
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
    if (space_down_ && event->button() == Qt::LeftButton) {
        panning_ = true;
        pan_start_ = event->position().toPoint();
        setCursor(Qt::ClosedHandCursor);
        emit panStarted();
        return;
    }
    emit pressed(event->button(), event->position().toPoint(), event->modifiers());
}

void MapImage::mouseMoveEvent(QMouseEvent* event) {
    if (panning_) {
        emit panDragged(event->position().toPoint() - pan_start_);
        return;
    }
    emit moved(event->position().toPoint());
}

void MapImage::mouseReleaseEvent(QMouseEvent* event) {
    if (panning_ && event->button() == Qt::LeftButton) {
        panning_ = false;
        setCursor(space_down_ ? Qt::OpenHandCursor : Qt::ArrowCursor);
        return;
    }
    emit released(event->button(), event->position().toPoint());
}

void MapImage::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Space:
        if (!event->isAutoRepeat()) {
            space_down_ = true;
            if (!panning_)
                setCursor(Qt::OpenHandCursor);
        }
        return;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        if ((event->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier)) != Qt::NoModifier)
            break;
        emit panKey(event->key());
        return;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

void MapImage::keyReleaseEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
        endPan();
        return;
    }
    QWidget::keyReleaseEvent(event);
}

void MapImage::focusOutEvent(QFocusEvent* event) {
    // The release of the space bar may go to another window: stop panning.
    endPan();
    QWidget::focusOutEvent(event);
}

void MapImage::endPan() {
    space_down_ = false;
    panning_ = false;
    unsetCursor();
}

void MapImage::leaveEvent(QEvent* event) {
    emit left();
    QWidget::leaveEvent(event);
}

void MapImage::wheelEvent(QWheelEvent* event) {
    // One notch is 120 units; touch pads send smaller amounts that add up.
    const QPoint delta = event->angleDelta();
    if (event->modifiers().testFlag(Qt::ControlModifier)) {
        zoom_remainder_ += delta.y();
        const int notches = zoom_remainder_ / 120;
        zoom_remainder_ -= notches * 120;
        if (notches != 0)
            emit zoomWheeled(notches, event->position().toPoint());
        event->accept();
        return;
    }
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
