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
class MapImage final : public QWidget {
    Q_OBJECT
public:
    explicit MapImage(const QImage& surface, QWidget* parent = nullptr);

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

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    const QImage& surface_;
    std::function<QPolygonF()> mark_;
    std::function<void(QPainter&)> overlay_;
    int wheel_remainder_ = 0;
};

} // namespace qor
