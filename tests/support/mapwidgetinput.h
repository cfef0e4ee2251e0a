// SPDX-License-Identifier: MIT
#pragma once

#include "app/mainwindow.h"
#include "app/mapview.h"
#include "model/hexsides.h"

#include <QPoint>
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

} // namespace qor::test
