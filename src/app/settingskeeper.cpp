// SPDX-License-Identifier: MIT
#include "app/settingskeeper.h"

#include <QEvent>
#include <QSettings>
#include <QWidget>

namespace qor {

SettingsKeeper::SettingsKeeper(QSettings& settings, std::function<WindowSettings()> current,
                               QObject* parent)
    : QObject(parent), settings_(settings), current_(std::move(current)) {
    timer_.setSingleShot(true);
    timer_.setInterval(kDelayMs);
    connect(&timer_, &QTimer::timeout, this, &SettingsKeeper::writeNow);
}

void SettingsKeeper::watch(QWidget& widget) {
    widget.installEventFilter(this);
}

void SettingsKeeper::start() {
    started_ = true;
    // The state the start-up reached is written too: the tileset that loaded is then
    // remembered even if this editor never ends cleanly.
    changed();
}

void SettingsKeeper::changed() {
    if (started_)
        timer_.start();
}

void SettingsKeeper::writeNow() {
    timer_.stop();
    const WindowSettings now = current_();
    if (written_ && *written_ == now)
        return;
    now.write(settings_);
    written_ = now;
}

bool SettingsKeeper::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowStateChange:
        changed();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace qor
