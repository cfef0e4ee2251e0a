// SPDX-License-Identifier: MIT
#pragma once

#include <QStatusBar>

class QLabel;

namespace qor {

/// The main window's status bar: on the left what is under the pointer (the hex and its
/// contents), on the right the editor's state (tool, map size, water level, or how to
/// begin). Changing a text repaints only the bar, never the map.
class MapStatusBar final : public QStatusBar {
    Q_OBJECT
public:
    explicit MapStatusBar(QWidget* parent = nullptr);

    void setHexText(const QString& text);
    void setMapText(const QString& text);

private:
    QLabel* hex_ = nullptr;
    QLabel* map_ = nullptr;
};

} // namespace qor
