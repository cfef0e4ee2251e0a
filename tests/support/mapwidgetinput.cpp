// SPDX-License-Identifier: MIT
#include "support/mapwidgetinput.h"

#include "model/hexgeometry.h"
#include "view/mapcompose.h"

#include <QTest>

namespace qor::test {

// Gives tests of the main window the widgets, points and reference pictures they need to aim input
// at the map and check what it shows.
QWidget* mapWidget(MainWindow& form) {
    return form.findChild<QWidget*>(QStringLiteral("Map_Image"));
}

QPoint centreOf(const MapView& view, HexCoord h) {
    // Taking off the scroll position turns a point of the whole map picture into one of the
    // visible part.
    return hex_picture_rect(h.col, h.row).center() - view.scrollPosition();
}

void activate(MainWindow& form) {
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
}

QScrollBar* scrollBar(MainWindow& form, const char* name) {
    return form.findChild<QScrollBar*>(QString::fromLatin1(name));
}

QImage fullRedraw(const MapView& view) {
    QImage picture;
    compose_map(picture, view.scene(),
                QRect(view.scrollPosition(), view.fullSizePicture().image().size()));
    return picture;
}

} // namespace qor::test
