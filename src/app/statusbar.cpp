// SPDX-License-Identifier: MIT
#include "app/statusbar.h"

#include <QLabel>

namespace qor {

namespace {

/// How long a notice stays, in milliseconds.
constexpr int kNoticeTime = 15000;

} // namespace

MapStatusBar::MapStatusBar(QWidget* parent) : QStatusBar(parent) {
    setObjectName(QStringLiteral("StatusBar1"));
    setSizeGripEnabled(false);
    hex_ = new QLabel(this);
    hex_->setObjectName(QStringLiteral("HexStatus"));
    map_ = new QLabel(this);
    map_->setObjectName(QStringLiteral("MapStatus"));
    zoom_ = new QLabel(this);
    zoom_->setObjectName(QStringLiteral("ZoomStatus"));
    zoom_->hide();
    // Long texts are cut rather than widening the window.
    hex_->setMinimumWidth(1);
    map_->setMinimumWidth(1);
    addWidget(hex_, 1);
    addPermanentWidget(map_);
    addPermanentWidget(zoom_);
    // A message that ends (a menu item's tip, the paste's word) gives the hint back.
    connect(this, &QStatusBar::messageChanged, this, [this](const QString& text) {
        if (text.isEmpty() && !hint_.isEmpty())
            showMessage(hint_);
    });
}

void MapStatusBar::setHexText(const QString& text) {
    if (hex_->text() != text)
        hex_->setText(text);
}

void MapStatusBar::setMapText(const QString& text) {
    if (map_->text() != text)
        map_->setText(text);
}

void MapStatusBar::setZoom(int percent) {
    zoom_->setVisible(percent >= 0);
    const QString text = percent >= 0 ? QStringLiteral("%1 %").arg(percent) : QString();
    if (zoom_->text() != text)
        zoom_->setText(text);
}

void MapStatusBar::showHint(const QString& text) {
    own_message_ = text;
    hint_ = text;
    showMessage(text);
}

void MapStatusBar::showNotice(const QString& text) {
    hint_.clear();
    if (text.isEmpty()) {
        if (!own_message_.isEmpty() && currentMessage() == own_message_)
            clearMessage();
        own_message_.clear();
        return;
    }
    own_message_ = text;
    showMessage(text, kNoticeTime);
}

} // namespace qor
