// SPDX-License-Identifier: MIT
#pragma once

#include "app/windowsettings.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <optional>

class QSettings;
class QWidget;

namespace qor {

/// Keeps the window's settings (WindowSettings: place and size, panels, view options,
/// zoom, tileset folder) on disk as they change, so that an editor that is killed or
/// crashes starts next time as it was left, not as it was at the last clean exit.
///
/// changed() says that something the settings hold may have changed; a short while
/// after the last such call (kDelayMs, so that a drag of the window's edge or a run of
/// zoom steps writes once) the settings as `current` gives them are written and synced,
/// when they differ from what was written last. The moves, resizes and state changes of
/// the watched widgets count as changes by themselves. Nothing is written before
/// start(), so the settings the start-up is still restoring are never overwritten with
/// defaults.
class SettingsKeeper final : public QObject {
    Q_OBJECT
public:
    static constexpr int kDelayMs = 300;

    /// `settings` must outlive the keeper; `current` reads the settings off the window.
    SettingsKeeper(QSettings& settings, std::function<WindowSettings()> current,
                   QObject* parent = nullptr);

    /// Counts the moves and resizes of `widget` (the window, a floating panel) as changes.
    void watch(QWidget& widget);
    /// From now on changes are written, starting with the state as it is now.
    void start();
    /// Something may have changed: written within kDelayMs.
    void changed();
    /// Writes the settings now when they differ from the last written (the window ends).
    void writeNow();
    /// True while a change waits to be written.
    bool pending() const { return timer_.isActive(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QSettings& settings_;
    std::function<WindowSettings()> current_;
    QTimer timer_;
    bool started_ = false;
    std::optional<WindowSettings> written_;
};

} // namespace qor
