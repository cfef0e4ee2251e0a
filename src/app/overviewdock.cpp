// SPDX-License-Identifier: MIT
#include "app/overviewdock.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPen>

#include <algorithm>

namespace qor {

/// The dock's picture: paints through the dock and hands presses and drags to it.
class OverviewPicture final : public QWidget {
public:
    // Shows a reduced map in a dock and turns pointer positions on it into map points. Painting
    // and both point conversions rest on mapRectInWidget(), the rectangle the map takes in the
    // picture widget, so what is drawn and what is pressed agree. The setters store their values
    // and ask the widget for an update, which comes back through paintPicture(). A left press or
    // drag reaches pointerAt(), which emits moveRequested(); the frame itself moves only with the
    // next setVisibleArea().
    explicit OverviewPicture(OverviewDock& dock) : QWidget(&dock), dock_(dock) {
        setMinimumSize(80, 80);
        setCursor(Qt::PointingHandCursor);
    }
    QSize sizeHint() const override { return {200, 200}; }

protected:
    void paintEvent(QPaintEvent*) override { dock_.paintPicture(*this); }
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton)
            dock_.pointerAt(event->position());
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (event->buttons() & Qt::LeftButton)
            dock_.pointerAt(event->position());
    }

private:
    OverviewDock& dock_;
};

OverviewDock::OverviewDock(QWidget* parent) : QDockWidget(QStringLiteral("Overview"), parent) {
    setObjectName(QStringLiteral("OverviewDock"));
    picture_widget_ = new OverviewPicture(*this);
    picture_widget_->setObjectName(QStringLiteral("OverviewPicture"));
    setWidget(picture_widget_);
    connect(this, &QDockWidget::visibilityChanged, this, [this](bool visible) {
        // Hiding the window hides the dock too, but by then window->isVisible() is false and open_
        // keeps its value. Without a parent there is no window to ask, and each change counts.
        const QWidget* window = parentWidget() ? parentWidget()->window() : nullptr;
        if (!window || window->isVisible())
            open_ = visible;
    });
}

void OverviewDock::setOpen(bool open) {
    // Set here as well as by the visibilityChanged handler, which ignores changes while the window
    // is hidden, such as before it is first shown.
    open_ = open;
    setVisible(open);
    toggleViewAction()->setChecked(open);
}

void OverviewDock::setPicture(const QImage& picture, QSize map_size) {
    picture_ = picture;
    map_size_ = map_size;
    picture_widget_->update();
}

void OverviewDock::setVisibleArea(const QRectF& map_area) {
    if (map_area == visible_)
        return;
    visible_ = map_area;
    picture_widget_->update();
}

QRectF OverviewDock::mapRectInWidget() const {
    if (map_size_.isEmpty())
        return {};
    // Leaves 2 pixels free on each side, where the frame's outer line can be drawn. A 1000 x 500
    // map in a 204 x 204 widget gets 200 x 200 of room, is fitted to 200 x 100 and starts at (2,
    // 52).
    const QSizeF room = QSizeF(picture_widget_->size()) - QSizeF(4, 4);
    const QSizeF fitted = QSizeF(map_size_).scaled(room, Qt::KeepAspectRatio);
    QRectF rect(QPointF(0, 0), fitted);
    rect.moveCenter(QRectF(picture_widget_->rect()).center());
    return rect;
}

QPointF OverviewDock::mapPointAt(QPointF widget_point) const {
    const QRectF rect = mapRectInWidget();
    if (rect.isEmpty())
        return {};
    // One scale serves both axes because the proportions are kept. With that map it is 1000 / 200
    // = 5, so widget point (102, 102) gives (100, 50) * 5 = (500, 250).
    const qreal scale = map_size_.width() / rect.width();
    return (widget_point - rect.topLeft()) * scale;
}

QPointF OverviewDock::widgetPointOf(QPointF map_point) const {
    const QRectF rect = mapRectInWidget();
    if (rect.isEmpty())
        return {};
    return rect.topLeft() + map_point * (rect.width() / map_size_.width());
}

void OverviewDock::pointerAt(QPointF widget_point) {
    if (map_size_.isEmpty())
        return;
    // Points beyond the map ask for its nearest edge.
    const QPointF p = mapPointAt(widget_point);
    emit moveRequested(QPointF(std::clamp(p.x(), 0.0, qreal(map_size_.width())),
                               std::clamp(p.y(), 0.0, qreal(map_size_.height()))));
}

void OverviewDock::paintPicture(QWidget& widget) {
    QPainter painter(&widget);
    painter.fillRect(widget.rect(), widget.palette().window());
    const QRectF rect = mapRectInWidget();
    // The background is already filled, so without a map or a picture the panel is plain.
    if (rect.isEmpty() || picture_.isNull())
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(rect, picture_);
    if (overlay_) {
        const double scale = rect.width() / map_size_.width();
        // The clip keeps the overlay inside the map; restore() lifts it again, as the frame may
        // reach a pixel beyond the map's edge.
        painter.save();
        painter.setClipRect(rect);
        overlay_(painter, QTransform(scale, 0, 0, scale, rect.left(), rect.top()));
        painter.restore();
    }
    // The view's frame: a dark line inside a light one reads on any ground.
    const QRectF frame =
        QRectF(widgetPointOf(visible_.topLeft()), widgetPointOf(visible_.bottomRight()))
            .intersected(rect.adjusted(-1, -1, 1, 1));
    // Nothing to frame when no visible area is set or it lies wholly off the map.
    if (frame.isEmpty())
        return;
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::white, 1));
    painter.drawRect(frame.adjusted(-1, -1, 1, 1));
    painter.setPen(QPen(QColor(200, 0, 0), 1));
    painter.drawRect(frame);
}

} // namespace qor
