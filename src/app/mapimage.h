// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QPolygonF>
#include <QWidget>

#include <functional>

class QPainter;

namespace qor {

/// The map picture: shows the editor's map surface at its top-left corner and reports
/// mouse presses, moves, releases and wheel turns. It holds no picture of its own. Over
/// the surface it may outline one hex (the mark), which is never part of the surface
/// and so never of an export.
///
/// With the space bar held, a drag pans the view instead of pressing on the map; the
/// arrow keys, Page Up, Page Down, Home and End are reported for panning too, and a
/// wheel turn with Ctrl held for zooming.
class MapImage final : public QWidget {
    Q_OBJECT
public:
    explicit MapImage(const QImage& surface, QWidget* parent = nullptr);

    /// Shows `surface` from now on (the widget keeps a reference: it must outlive its use).
    void setSurface(const QImage& surface);
    /// The picture shown.
    const QImage& surface() const { return *surface_; }

    /// Gives the outline to draw over the map, in this widget's pixels (empty: none);
    /// asked at every repaint, so the mark always follows the state it is made from.
    void setMark(std::function<QPolygonF()> mark) { mark_ = std::move(mark); }
    /// Gives what else to draw over the map (the selection outline, a paste preview),
    /// painted in this widget's pixels after the surface and before the mark. Like the
    /// mark it is never part of the surface.
    void setOverlay(std::function<void(QPainter&)> overlay) { overlay_ = std::move(overlay); }

signals:
    void pressed(Qt::MouseButton button, QPoint position, Qt::KeyboardModifiers modifiers);
    /// The pointer moved over the picture, with or without a button down.
    void moved(QPoint position);
    void released(Qt::MouseButton button, QPoint position);
    /// The pointer left the picture.
    void left();
    /// Wheel turned: `steps` notches (positive away from the user), sideways or not.
    void wheeled(int steps, bool sideways);
    /// Wheel turned with Ctrl held: `steps` notches (positive away from the user) with
    /// the pointer at `position`.
    void zoomWheeled(int steps, QPoint position);
    /// A drag with the space bar held began.
    void panStarted();
    /// The pointer of that drag is `offset` widget pixels away from where it began.
    void panDragged(QPoint offset);
    /// A panning key (arrow, Page Up, Page Down, Home, End) was pressed.
    void panKey(int key);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void endPan();

    const QImage* surface_;
    bool space_down_ = false;
    bool panning_ = false;
    QPoint pan_start_;
    std::function<QPolygonF()> mark_;
    std::function<void(QPainter&)> overlay_;
    int wheel_remainder_ = 0;
    int zoom_remainder_ = 0;
};

} // namespace qor
