// SPDX-License-Identifier: MIT
#pragma once

#include "app/mainwindow.h"
#include "app/mapview.h"
#include "model/hexsides.h"

#include <QImage>
#include <QPoint>
#include <QScrollBar>
#include <QWidget>

namespace qor::test {

/// The map picture of the window, which takes the mouse and keys aimed at the map.
QWidget* mapWidget(MainWindow& form);

/// The point of the map picture over the centre of hex `h` at 100 %, at the scroll
/// position of `view`.
QPoint centreOf(const MapView& view, HexCoord h);

/// Shows the window and makes it active, so that key presses reach it; fails the
/// running test when the window never becomes active.
void activate(MainWindow& form);

/// The window's scroll bar named `name` ("HScroll", "VScroll").
QScrollBar* scrollBar(MainWindow& form, const char* name);

/// What a full redraw of `view` shows at 100 %, composed apart from the window.
QImage fullRedraw(const MapView& view);

} // namespace qor::test
