// SPDX-License-Identifier: MIT
#include "support/mapwidgetinput.h"

#include "model/hexgeometry.h"

#include <QTest>

namespace qor::test {

QWidget* mapWidget(MainWindow& form) {
    return form.findChild<QWidget*>(QStringLiteral("Map_Image"));
}

QPoint centreOf(const MapView& view, HexCoord h) {
    return hex_picture_rect(h.col, h.row).center() - view.scrollPosition();
}

void activate(MainWindow& form) {
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
}

} // namespace qor::test
