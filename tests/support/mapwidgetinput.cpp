// SPDX-License-Identifier: MIT
#include "support/mapwidgetinput.h"

#include "model/hexgeometry.h"

#include <QTest>

namespace qor::test {

QWidget* mapWidget(TForm1& form) {
    return form.findChild<QWidget*>(QStringLiteral("Map_Image"));
}

QPoint centreOf(const QORvars& s, HexCoord h) {
    return hex_picture_rect(h.col, h.row).center() - QPoint(s.h_position, s.v_position);
}

void activate(TForm1& form) {
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
}

} // namespace qor::test
