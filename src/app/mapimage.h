// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QWidget>

namespace qor {

/// The map picture: shows the editor's map surface at its top-left corner and reports
/// mouse presses and wheel turns. It holds no picture of its own.
class MapImage final : public QWidget {
    Q_OBJECT
public:
    explicit MapImage(const QImage& surface, QWidget* parent = nullptr);

signals:
    void pressed(Qt::MouseButton button, QPoint position);
    /// Wheel turned: `steps` notches (positive away from the user), sideways or not.
    void wheeled(int steps, bool sideways);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    const QImage& surface_;
    int wheel_remainder_ = 0;
};

} // namespace qor
