// SPDX-License-Identifier: MIT
// The status bar in the window: the first message says how to paint, a press whose
// change does not show says why, and the zoom and the water level are shown.
#include "app/mainwindow.h"
#include "app/statusbar.h"
#include "support/appfixture.h"
#include "support/mapwidgetinput.h"
#include "support/tilesetfixture.h"

#include <QAction>
#include <QLabel>
#include <QStatusTipEvent>
#include <QTest>
#include <QToolButton>

#include <functional>

using namespace qor;
using namespace qor::test;

namespace {

const QString kHowToPaint =
    QStringLiteral("Choose a tool above; left button paints, right button takes away");

QString message(MainWindow& form) {
    return form.findChild<QStatusBar*>(QStringLiteral("StatusBar1"))->currentMessage();
}

QLabel* label(MainWindow& form, const char* name) {
    return form.findChild<QLabel*>(QString::fromLatin1(name));
}

void click(MainWindow& form, HexCoord hex, Qt::MouseButton button = Qt::LeftButton,
           Qt::KeyboardModifiers modifiers = {}) {
    QTest::mouseClick(mapWidget(form), button, modifiers, centreOf(form.mapView(), hex));
}

/// The tiny tileset with zone 1 drawing ground 1 on its hexes.
void writeZoneWithGround(AppFixture& f) {
    TinyTilesetOptions options;
    options.zones[1].ground_index = 1;
    QCOMPARE(writeTinyTileset(f.tileset, options), QString());
}

using Step = std::function<void(AppFixture&)>;

} // namespace

Q_DECLARE_METATYPE(Step)

class TestStatusBar : public QObject {
    Q_OBJECT
private slots:
    void firstMessageSaysHowToPaint();
    void noHintWithoutTileset();
    void hiddenChangeNotice_data();
    void hiddenChangeNotice();
    void noticeLastsUntilTheNextPress();
    void zoomAndWaterLevel();
};

// From the start until the first press on the map, whatever the tool.
void TestStatusBar::firstMessageSaysHowToPaint() {
    AppFixture f;
    MainWindow& form = f.start();
    QCOMPARE(message(form), kHowToPaint);
    form.files().newStandardMap();
    form.toolPanels().chooseTagTool();
    QCOMPARE(message(form), kHowToPaint);
    // A menu item's tip stands over it while the item is under the pointer; the empty
    // tip of the next one (or of none) gives the hint back.
    for (const QString& tip : {QStringLiteral("Outline every hex"), QString()}) {
        QStatusTipEvent event(tip);
        QCoreApplication::sendEvent(&form, &event);
        QCOMPARE(message(form), tip.isEmpty() ? kHowToPaint : tip);
    }
    QStatusTipEvent none{QString()};
    QCoreApplication::sendEvent(&form, &none);
    QCOMPARE(message(form), kHowToPaint);
    click(form, {3, 3});
    QCOMPARE(message(form), QString());
    QVERIFY(f.doc().mutableMap().at(3, 3).level_tag);
    // Other messages are left alone by a press.
    form.edits().paste();
    const QString paste = message(form);
    QVERIFY(!paste.isEmpty());
    click(form, {4, 4});
    QCOMPARE(message(form), paste);
    // Once the first press was made, the hint does not come back.
    QStatusTipEvent tip{QString()};
    QCoreApplication::sendEvent(&form, &tip);
    QCOMPARE(message(form), QString());
}

void TestStatusBar::noHintWithoutTileset() {
    AppFixture f;
    MainWindow& form = f.start({QStringLiteral("/t") + f.path(QStringLiteral("missing")) + u'/'});
    QCOMPARE(f.dialogs.texts(QStringLiteral("error")).size(), 1);
    QCOMPARE(message(form), QString());
}

void TestStatusBar::hiddenChangeNotice_data() {
    QTest::addColumn<Step>("setUp");
    QTest::addColumn<QString>("tool"); // the tile menu item or tool box button chosen
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("notice");
    const Step in_zone = [](AppFixture& f) { f.doc().mutableMap().at(3, 3).zone[1] = true; };
    const Step under_water = [](AppFixture& f) { f.doc().mutableMap().at(3, 3).level = 99; };
    const Step woods_under_water = [](AppFixture& f) {
        f.doc().mutableMap().at(3, 3).level = 99;
        f.doc().mutableMap().at(3, 3).feature = 1;
    };
    const Step features_shown = [](AppFixture& f) {
        f.doc().mutableMap().at(3, 3).level = 99;
        trigger(*f.form, "UnderwaterFeatures1");
    };
    const QString woods_hidden = QStringLiteral(
        "Feature 1 placed; it is under water and hidden (Map > Underwater Features shows it)");
    const int left = Qt::LeftButton;
    const int right = Qt::RightButton;
    QTest::newRow("ground in a zone with its own ground")
        << in_zone << "Ground_menu_tile_2" << left << 0
        << "Ground 2 painted; the Zone 1 zone draws its own ground here";
    QTest::newRow("filled in a zone with its own ground")
        << in_zone << "Ground_menu_tile_2" << left << int(Qt::ShiftModifier)
        << "Ground 2 painted; the Zone 1 zone draws its own ground here";
    QTest::newRow("ground outside the zone")
        << Step([](AppFixture&) {}) << "Ground_menu_tile_2" << left << 0 << "";
    QTest::newRow("ground under water")
        << under_water << "Ground_menu_tile_1" << left << 0
        << "Ground 1 painted; the hex is under water, so water is drawn here";
    QTest::newRow("tool box woods under water")
        << under_water << "TB_3" << left << 0 << woods_hidden;
    QTest::newRow("menu feature under water")
        << under_water << "Feature_menu_tile_4" << left << 0 << woods_hidden;
    QTest::newRow("woods taken away under water")
        << woods_under_water << "TB_3" << right << 0
        << "Feature 1 removed; it was under water and hidden";
    QTest::newRow("underwater features shown") << features_shown << "TB_3" << left << 0 << "";
    QTest::newRow("river under water")
        << under_water << "TB_8" << left << 0
        << "Road 0 drawn; it is under water and hidden (Map > Underwater Roads shows it)";
}

// A press that changes what the picture does not show says why in the status bar.
void TestStatusBar::hiddenChangeNotice() {
    QFETCH(Step, setUp);
    QFETCH(QString, tool);
    QFETCH(int, button);
    QFETCH(int, modifiers);
    QFETCH(QString, notice);
    AppFixture f;
    writeZoneWithGround(f);
    MainWindow& form = f.start();
    form.files().newStandardMap();
    setUp(f);
    if (tool.startsWith(u"TB_"))
        QTest::mouseClick(form.findChild<QToolButton*>(tool), Qt::LeftButton);
    else
        form.findChild<QAction*>(tool)->trigger();
    // A road line starts on the hex above, so that the press links the two.
    if (tool == u"TB_8")
        f.setRoadLine(1, 3, 2);
    const HexMap before = f.doc().mutableMap();
    click(form, {3, 3}, Qt::MouseButton(button), Qt::KeyboardModifiers(modifiers));
    QVERIFY(!(f.doc().mutableMap() == before));
    QCOMPARE(message(form), notice);
}

// The notice goes with the next press that shows its change.
void TestStatusBar::noticeLastsUntilTheNextPress() {
    AppFixture f;
    writeZoneWithGround(f);
    MainWindow& form = f.start();
    form.files().newStandardMap();
    f.doc().mutableMap().at(3, 3).zone[1] = true;
    form.findChild<QAction*>(QStringLiteral("Ground_menu_tile_2"))->trigger();
    click(form, {3, 3});
    QVERIFY(message(form).startsWith(QStringLiteral("Ground 2 painted; ")));
    QTest::mouseMove(mapWidget(form), centreOf(form.mapView(), {5, 5}));
    QVERIFY(message(form).startsWith(QStringLiteral("Ground 2 painted; ")));
    click(form, {5, 5});
    QCOMPARE(message(form), QString());
    QCOMPARE(int(f.doc().mutableMap().at(5, 5).ground), 2);
}

void TestStatusBar::zoomAndWaterLevel() {
    AppFixture f;
    MainWindow& form = f.start();
    QLabel* zoom = label(form, "ZoomStatus");
    QVERIFY(zoom);
    // Without a map there is nothing to zoom.
    QVERIFY(zoom->isHidden());
    form.files().newStandardMap();
    QVERIFY(!zoom->isHidden());
    QCOMPARE(zoom->text(), QStringLiteral("100 %"));
    trigger(form, "ZoomOut1");
    QCOMPARE(zoom->text(), QStringLiteral("67 %"));
    trigger(form, "ZoomOut1");
    QCOMPARE(zoom->text(), QStringLiteral("50 %"));
    trigger(form, "ActualSize1");
    trigger(form, "ZoomIn1");
    QCOMPARE(zoom->text(), QStringLiteral("150 %"));

    const auto water = [&](const char* answer) {
        f.dialogs.inputs.push_back(QString::fromLatin1(answer));
        trigger(form, "WaterLevel1");
        return label(form, "MapStatus")->text();
    };
    QCOMPARE(label(form, "MapStatus")->text(), QStringLiteral("Tool: Raise Ground  Map 15 x 17"));
    QCOMPARE(water("-2"), QStringLiteral("Tool: Raise Ground  Map 15 x 17  Water level -2"));
    QCOMPARE(water("3"), QStringLiteral("Tool: Raise Ground  Map 15 x 17  Water level +3"));
    QCOMPARE(water("0"), QStringLiteral("Tool: Raise Ground  Map 15 x 17"));
    QCOMPARE(f.dialogs.unexpected, 0);
}

QTEST_MAIN(TestStatusBar)
#include "test_statusbar.moc"
