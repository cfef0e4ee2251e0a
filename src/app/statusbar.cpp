// SPDX-License-Identifier: MIT
#include "app/statusbar.h"

#include <QLabel>

namespace qor {

// Shows two labels side by side: the hex text has the stretch and takes the free width, while the
// map text is permanent and so stays at the right, uncovered by temporary messages. The setters
// skip an unchanged text, which saves needless updates.
MapStatusBar::MapStatusBar(QWidget* parent) : QStatusBar(parent) {
    setObjectName(QStringLiteral("StatusBar1"));
    setSizeGripEnabled(false);
    hex_ = new QLabel(this);
    hex_->setObjectName(QStringLiteral("HexStatus"));
    map_ = new QLabel(this);
    map_->setObjectName(QStringLiteral("MapStatus"));
    // Long texts are cut rather than widening the window.
    hex_->setMinimumWidth(1);
    map_->setMinimumWidth(1);
    addWidget(hex_, 1);
    addPermanentWidget(map_);
}

void MapStatusBar::setHexText(const QString& text) {
    if (hex_->text() != text)
        hex_->setText(text);
}

void MapStatusBar::setMapText(const QString& text) {
    if (map_->text() != text)
        map_->setText(text);
}

} // namespace qor
