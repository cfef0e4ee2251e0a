// SPDX-License-Identifier: MIT
#pragma once

#include <QDockWidget>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QTransform>

#include <functional>

class QPainter;

namespace qor {

/// The overview panel: the whole map reduced to fit the panel, with the part the map
/// view shows framed. A press or a drag with the left button in it asks to move the
/// view so that the pointed place is at the view's centre. It only shows what it is
/// given; the window keeps the picture and the frame up to date.
class OverviewDock final : public QDockWidget {
    Q_OBJECT
public:
    explicit OverviewDock(QWidget* parent = nullptr);

    /// The reduced map and the size in map pixels of the whole map it shows.
    void setPicture(const QImage& picture, QSize map_size);
    const QImage& picture() const { return picture_; }
    /// What is painted over the picture (the map's texts), given the painter and the
    /// transform from map pixels to the panel.
    using Overlay = std::function<void(QPainter&, const QTransform&)>;
    void setOverlay(Overlay overlay) { overlay_ = std::move(overlay); }
    /// The part of the map the view shows, in map pixels.
    void setVisibleArea(const QRectF& map_area);
    QRectF visibleArea() const { return visible_; }

    /// Whether the user keeps the panel open: it follows the panel being shown and
    /// hidden while its window is visible, so closing the window does not change it.
    bool isOpen() const { return open_; }
    /// Opens or closes the panel, its menu item following.
    void setOpen(bool open);

    /// The widget that shows the picture and takes the presses.
    QWidget* pictureWidget() const { return picture_widget_; }
    /// Where the whole map sits in pictureWidget(): fitted, keeping its proportions,
    /// centred. Empty while there is no map.
    QRectF mapRectInWidget() const;
    /// The map point shown at a point of pictureWidget().
    QPointF mapPointAt(QPointF widget_point) const;
    /// The point of pictureWidget() that shows a map point.
    QPointF widgetPointOf(QPointF map_point) const;

signals:
    /// The user pressed or dragged at `map_point`: the view should centre on it.
    void moveRequested(QPointF map_point);

private:
    friend class OverviewPicture;
    void paintPicture(QWidget& widget);
    void pointerAt(QPointF widget_point);

    QWidget* picture_widget_ = nullptr;
    QImage picture_;
    QSize map_size_;
    QRectF visible_;
    Overlay overlay_;
    bool open_ = false;
};

} // namespace qor
