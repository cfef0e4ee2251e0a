// SPDX-License-Identifier: MIT
// The Line of Sight tool, the Profile dock and View > Viewshed in the window, with real
// mouse and key events: the key and the button, the status while dragging, nothing
// written to the map, the dock following the drag, the heights and edits under the
// line; the viewshed shading the view, following edits, never reaching an export.
#include "app/mainwindow.h"
#include "app/profiledock.h"
#include "app/sightcommands.h"
#include "edit/sightsession.h"
#include "edit/tools.h"
#include "support/fileio.h"
#include "support/appfixture.h"
#include "support/mapwidgetinput.h"
#include "support/tilesetfixture.h"

#include <QAction>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>

using namespace qor;
using namespace qor::test;

namespace {

void drag(MainWindow& form, HexCoord from, HexCoord to) {
    QWidget* map = mapWidget(form);
    const MapView& view = form.mapView();
    QTest::mousePress(map, Qt::LeftButton, {}, centreOf(view, from));
    QTest::mouseMove(map, centreOf(view, {(from.col + to.col) / 2, (from.row + to.row) / 2}));
    QTest::mouseMove(map, centreOf(view, to));
    QTest::mouseRelease(map, Qt::LeftButton, {}, centreOf(view, to));
}

/// Changes one hex as an edit does, announcing it.
void edit_hex(MapDocument& doc, HexCoord hex, const std::function<void(hexcell&)>& change) {
    change(doc.mutableMap().at(hex));
    doc.announceHexes({hex}, HexRedraw::AsComposed);
}

/// The window on the tiny tileset with a terrain file (feature 1 is a wood of height 1),
/// showing a new standard map with feature 1 on 0303.
MainWindow& start_with_woods(AppFixture& f) {
    writeFile(f.tileset + QStringLiteral("QORterrain.inf"), "[FEATURE]\nFeature 1: height = 1\n");
    MainWindow& form = f.start();
    form.files().newStandardMap();
    edit_hex(f.doc(), {3, 3}, [](hexcell& h) { h.feature = 1; });
    return form;
}

QString answer(MainWindow& form) {
    return form.sight().profileDock()->answer()->text();
}

} // namespace

class TestSightTool : public QObject {
    Q_OBJECT
private slots:
    void keyButtonAndStatus();
    void profileFollowsTheLine();
    void escapeTakesTheLineAway();
    void viewshedShadesTheView();
    void viewshedWithoutObserverChoosesTheTool();
    void tilesetWithoutTerrainSaysSo();
};

// L and the tool bar button choose the tool; a drag from the observer's hex to the
// target's says what the observer sees, and writes nothing to the map or its history.
void TestSightTool::keyButtonAndStatus() {
    AppFixture f;
    MainWindow& form = start_with_woods(f);
    activate(form);
    auto* button = form.findChild<QToolButton*>(QStringLiteral("Sight_Button"));
    QVERIFY(button && button->isCheckable() && !button->isChecked());
    QTest::keyClick(&form, Qt::Key_L);
    QCOMPARE(int(f.tool().tool_mode), int(LineOfSight));
    QVERIFY(button->isChecked());
    QCOMPARE(f.tools().toolName(), QStringLiteral("Line of Sight"));

    const HexMap before = f.doc().map();
    f.doc().undoStack().clear();
    drag(form, {3, 1}, {3, 5});
    QCOMPARE(
        form.statusBar()->currentMessage(),
        QStringLiteral("0301 to 0305: blocked at 0303 (Feature 1, top 1.0 above the line at 0.5)"));
    drag(form, {3, 1}, {3, 2});
    QCOMPARE(form.statusBar()->currentMessage(), QStringLiteral("0301 to 0302: clear"));
    QVERIFY(f.doc().map() == before);
    QCOMPARE(f.doc().undoStack().count(), 0);
    QVERIFY(!f.doc().isModified());

    form.findChild<QToolButton*>(QStringLiteral("Level_Button"))->click();
    QVERIFY(!button->isChecked());
    button->click();
    QCOMPARE(int(f.tool().tool_mode), int(LineOfSight));
}

// The dock opens with the tool, draws the line's profile while dragging, and follows
// the heights and the edits under the line.
void TestSightTool::profileFollowsTheLine() {
    AppFixture f;
    MainWindow& form = start_with_woods(f);
    ProfileDock* dock = form.sight().profileDock();
    QVERIFY(dock->isHidden());
    form.toolPanels().chooseSightTool();
    QVERIFY(dock->isVisible());
    QWidget* map = mapWidget(form);
    QSignalSpy lines(&form.sight().session(), &SightSession::lineChanged);
    QTest::mousePress(map, Qt::LeftButton, {}, centreOf(f.view(), {3, 1}));
    QTest::mouseMove(map, centreOf(f.view(), {3, 2}));
    QCOMPARE(answer(form), QStringLiteral("0301 to 0302: clear"));
    QTest::mouseMove(map, centreOf(f.view(), {3, 5}));
    QCOMPARE(
        answer(form),
        QStringLiteral("0301 to 0305: blocked at 0303 (Feature 1, top 1.0 above the line at 0.5)"));
    QTest::mouseRelease(map, Qt::LeftButton, {}, centreOf(f.view(), {3, 5}));
    QVERIFY(lines.count() >= 2);
    const SightProfile* profile = form.sight().session().profile();
    QVERIFY(profile);
    QCOMPARE(profile->cells.size(), std::size_t(5));
    QCOMPARE(profile->cells[2].top, 100);

    // Higher eyes see over the woods; the strict box and the heights are the session's.
    dock->eyeHeight()->setValue(1.25);
    dock->targetHeight()->setValue(1.5);
    QCOMPARE(form.sight().session().options().eye_height, 125);
    QCOMPARE(answer(form), QStringLiteral("0301 to 0305: clear"));
    dock->eyeHeight()->setValue(0.5);
    dock->targetHeight()->setValue(0.5);
    // An edit under the line shows at once, and its undo too.
    edit_hex(f.doc(), {3, 3}, [](hexcell& h) { h.feature = kNoFeature; });
    QCOMPARE(answer(form), QStringLiteral("0301 to 0305: clear"));
    edit_hex(f.doc(), {3, 4}, [](hexcell& h) { h.level = kLevelZero + 1; });
    QCOMPARE(
        answer(form),
        QStringLiteral("0301 to 0305: blocked at 0304 (ground, top 1.0 above the line at 0.5)"));
    dock->strict()->setChecked(true);
    QVERIFY(form.sight().session().options().strict);
    // The profile picture is drawn (not the hint) once there is a line.
    const QImage picture = dock->profileView()->grab().toImage();
    QVERIFY(!picture.isNull());
}

void TestSightTool::escapeTakesTheLineAway() {
    AppFixture f;
    MainWindow& form = start_with_woods(f);
    activate(form);
    form.toolPanels().chooseSightTool();
    drag(form, {3, 1}, {3, 5});
    QVERIFY(form.sight().session().profile());
    QTest::keyClick(&form, Qt::Key_Escape);
    QVERIFY(!form.sight().session().profile());
    QCOMPARE(answer(form), QString());
}

// The shading darkens the hexes the observer cannot see in the view, follows an edit
// that opens the view, and is never part of an export.
void TestSightTool::viewshedShadesTheView() {
    AppFixture f;
    MainWindow& form = start_with_woods(f);
    form.resize(1000, 900);
    // A ridge of level 2 across row 4 hides rows 5 and beyond from 0301.
    for (int c = 1; c <= 15; ++c)
        edit_hex(f.doc(), {c, 4}, [](hexcell& h) { h.level = kLevelZero + 2; });
    form.toolPanels().chooseSightTool();
    drag(form, {3, 1}, {3, 2});
    trigger(form, "Viewshed1");
    SightSession& session = form.sight().session();
    QVERIFY(session.viewshedShown());
    session.settleViewshed();
    const Viewshed* shed = session.viewshed();
    QVERIFY(shed);
    QVERIFY(shed->at({9, 6}) & Viewshed::kUnseen);
    QVERIFY(!(shed->at({5, 2}) & Viewshed::kUnseen));

    const QImage plain = fullRedraw(f.view());
    const QImage shown = mapWidget(form)->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QPoint hidden = centreOf(f.view(), {9, 6});
    const QPoint seen = centreOf(f.view(), {9, 2});
    QVERIFY(shown.rect().contains(hidden) && shown.rect().contains(seen));
    QVERIFY(qGray(shown.pixel(hidden)) < qGray(plain.pixel(hidden)));
    QCOMPARE(shown.pixel(seen), plain.pixel(seen));

    // The ridge lowered: what it hid comes into view.
    QSignalSpy changed(&session, &SightSession::viewshedChanged);
    for (int c = 1; c <= 15; ++c)
        edit_hex(f.doc(), {c, 4}, [](hexcell& h) { h.level = kLevelZero; });
    QVERIFY(changed.wait(2000));
    QVERIFY(!(session.viewshed()->at({9, 6}) & Viewshed::kUnseen));

    // An export with the viewshed shown is the export without it.
    for (int c = 1; c <= 15; ++c)
        edit_hex(f.doc(), {c, 4}, [](hexcell& h) { h.level = kLevelZero + 2; });
    session.settleViewshed();
    f.dialogs.save_files.push_back(f.path(QStringLiteral("with.bmp")));
    form.exportMap();
    trigger(form, "Viewshed1");
    QVERIFY(!session.viewshedShown());
    f.dialogs.save_files.push_back(f.path(QStringLiteral("without.bmp")));
    form.exportMap();
    QCOMPARE(readFile(f.path(QStringLiteral("with.bmp"))),
             readFile(f.path(QStringLiteral("without.bmp"))));
    QVERIFY(!readFile(f.path(QStringLiteral("with.bmp"))).isEmpty());
}

// With no observer yet, View > Viewshed chooses the tool that makes one and says how.
void TestSightTool::viewshedWithoutObserverChoosesTheTool() {
    AppFixture f;
    MainWindow& form = start_with_woods(f);
    QCOMPARE(int(f.tool().tool_mode), int(RaiseGround));
    trigger(form, "Viewshed1");
    QCOMPARE(int(f.tool().tool_mode), int(LineOfSight));
    QVERIFY(form.statusBar()->currentMessage().startsWith(
        QStringLiteral("Press on a hex with the Line of Sight tool")));
    QVERIFY(!form.sight().session().viewshed());
}

void TestSightTool::tilesetWithoutTerrainSaysSo() {
    AppFixture f;
    MainWindow& form = f.start();
    form.files().newStandardMap();
    auto* note = form.sight().profileDock()->findChild<QLabel*>(QStringLiteral("SightNote"));
    QVERIFY(note);
    QVERIFY(note->text().contains(QStringLiteral("no terrain file")));
}

QTEST_MAIN(TestSightTool)
#include "test_sighttool.moc"
