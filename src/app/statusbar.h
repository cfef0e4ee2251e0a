// SPDX-License-Identifier: MIT
#pragma once

#include <QStatusBar>

class QLabel;

namespace qor {

/// The main window's status bar: on the left what is under the pointer (the hex and its
/// contents), on the right the editor's state (tool, map size, water level, or how to
/// begin) and the zoom ("67 %"). Over the left part it shows messages: the hint at the
/// start, and the notices of the tools. Changing a text repaints only the bar, never the
/// map.
class MapStatusBar final : public QStatusBar {
    Q_OBJECT
public:
    explicit MapStatusBar(QWidget* parent = nullptr);

    void setHexText(const QString& text);
    void setMapText(const QString& text);
    /// Shows `percent` as the zoom; a negative value hides it (no map to zoom).
    void setZoom(int percent);
    /// Shows `text` until the first notice (the first press): another message, such as a
    /// menu item's tip, stands over it only while it is shown.
    void showHint(const QString& text);
    /// Shows a tool's notice for a while; an empty one takes away the notice or hint
    /// shown last, and leaves other messages alone. Either ends the hint.
    void showNotice(const QString& text);

private:
    QLabel* hex_ = nullptr;
    QLabel* map_ = nullptr;
    QLabel* zoom_ = nullptr;
    QString own_message_; ///< the hint or notice shown last
    QString hint_;        ///< the hint, until the first notice
};

} // namespace qor
