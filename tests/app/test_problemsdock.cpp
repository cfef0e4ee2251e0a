// SPDX-License-Identifier: MIT
// Map > Check Map in the window: the Problems panel with its counts, the live check
// after edits, going to a problem, fixes and Fix All as steps of the history, badges
// on the view but never in its picture, checks switched off in the map's checks file,
// and the problems of reading the file.
#include "app/mapcheckcontroller.h"
#include "app/problemlistmodel.h"
#include "app/problemsdock.h"
#include "edit/hexstroke.h"
#include "model/checksfile.h"
#include "model/hexgeometry.h"
#include "model/mapfile.h"
#include "support/appfixture.h"
#include "support/checkcases.h"
#include "support/fileio.h"

#include <QAction>
#include <QFileInfo>
#include <QHeaderView>
#include <QMenu>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

using namespace qor;
using namespace qor::test;

namespace {

/// The problems the panel lists, "check CCRR" or "check CCRR/S", in its order.
QStringList listed(MapCheckController& checks) {
    QStringList out;
    const QAbstractItemModel* shown = checks.dock()->list()->model();
    for (int row = 0; row < shown->rowCount(); ++row) {
        const QString hex =
            shown->index(row, ProblemListModel::PlaceColumn).data().toString().section(u' ', 0, 0);
        const QString check = shown->index(row, ProblemListModel::CheckColumn).data().toString();
        out << check + u' ' + hex;
    }
    return out;
}

} // namespace

class TestProblemsDock : public QObject {
    Q_OBJECT

    /// The window on the default tileset with the case's map opened from a file.
    MainWindow& openCase(AppFixture& f, const char* name, const QString& file_name) {
        MainWindow& form =
            f.start({QStringLiteral("--tileset"), QStringLiteral(QOR_DEFAULT_TILESET_DIR)});
        for (const CheckCase& t : check_cases()) {
            if (qstrcmp(t.name, name) != 0)
                continue;
            HexMap map = plain_map(t.width, t.height);
            t.build(map);
            const QString path = f.path(file_name);
            [&] {
                QCOMPARE(write_map_file(path, map, QStringLiteral("graphics\\")), std::nullopt);
                QVERIFY(form.files().open(path));
            }();
        }
        return form;
    }

private slots:
    void checkMapOpensThePanelAndFollowsEdits() {
        AppFixture f;
        MainWindow& form = openCase(f, "road that stops inside the map", QStringLiteral("a.qor"));
        MapCheckController& checks = form.checks();
        QVERIFY(checks.dock()->isHidden());
        QAction* item = form.findChild<QAction*>(QStringLiteral("CheckMap1"));
        QVERIFY(item);
        QCOMPARE(item->shortcut(), QKeySequence(Qt::Key_F7));
        item->trigger();
        QVERIFY(!checks.dock()->isHidden());
        QCOMPARE(listed(checks), QStringList{QStringLiteral("link-dead-end 0303")});
        QCOMPARE(checks.dock()->windowTitle(), QStringLiteral("Problems: 1 warning"));
        QCOMPARE(checks.badges().problems().size(), std::size_t(1));

        // A road stroke on to the map's top edge: the dead end is gone once the events
        // of the stroke are in.
        {
            HexStroke stroke(f.doc(), ToolChoice{Roads, 0}, MouseButton::Left);
            stroke.press({3, 3});
            stroke.moveTo({3, 2});
            stroke.moveTo({3, 1});
        }
        QTRY_COMPARE(listed(checks), QStringList{});
        QCOMPARE(checks.dock()->windowTitle(), QStringLiteral("Problems: none"));
        // Undo brings it back, live too.
        f.doc().undo();
        QTRY_COMPARE(listed(checks), QStringList{QStringLiteral("link-dead-end 0303")});

        // Closed, the panel checks nothing and marks nothing; opened, it checks afresh.
        checks.dock()->close();
        QVERIFY(checks.badges().problems().empty());
        f.doc().redo();
        item->trigger();
        QCOMPARE(listed(checks), QStringList{});
    }

    void goingToAProblemSelectsItsHex() {
        AppFixture f;
        MainWindow& form =
            openCase(f, "minefield whose smaller part comes last", QStringLiteral("b.qor"));
        form.checks().checkMap();
        form.mapView().setZoom(400);
        form.mapView().scrollTo(QPoint(0, 0));
        QTreeView* list = form.checks().dock()->list();
        const QModelIndex first = list->model()->index(0, 0);
        emit list->activated(first);
        QCOMPARE(f.doc().selection().hexes(), (std::vector<HexCoord>{{5, 5}}));
        const QPointF centre = hex_centre(5, 5);
        QVERIFY(form.mapView().visibleMapArea().contains(centre));
        QCOMPARE(form.checks().dock()->chosen()->place.hex, (HexCoord{5, 5}));
    }

    void fixesAreStepsOfTheHistory() {
        AppFixture f;
        MainWindow& form = openCase(f, "road link with no road back", QStringLiteral("c.qor"));
        MapCheckController& checks = form.checks();
        checks.checkMap();
        const HexMap before = f.doc().map();
        ProblemsDock& dock = *checks.dock();
        QVERIFY(!dock.fixButton()->isEnabled());
        // A click on the problem chooses it, as choose() does.
        QTreeView* list = dock.list();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(list->model()->index(0, 2)).center());
        QVERIFY(dock.chosen());
        QCOMPARE(*dock.chosen(), checks.problems().at(0));
        QCOMPARE(dock.fixButton()->text(), QStringLiteral("Add the Link Back"));
        QVERIFY(dock.fixButton()->isEnabled());
        QCOMPARE(dock.fixButton()->menu()->actions().size(), 2);
        dock.fixButton()->click();
        QCOMPARE(listed(checks), QStringList{});
        QCOMPARE(f.doc().undoStack().count(), 1);
        QCOMPARE(f.doc().undoStack().undoText(), QStringLiteral("Add the Link Back"));
        f.doc().undo();
        QVERIFY(f.doc().map() == before);
        QTRY_COMPARE(listed(checks), QStringList{QStringLiteral("link-one-sided 0303")});
        // The other fix removes the link instead; it takes the place of the step undone.
        checks.fix(checks.problems().at(0), FixKind::RemoveLink);
        QCOMPARE(f.doc().undoStack().count(), 1); // the redo step replaced
        QCOMPARE(f.doc().undoStack().undoText(), QStringLiteral("Remove the Link"));
    }

    void fixAllOfThisKindIsOneStep() {
        AppFixture f;
        MainWindow& form = openCase(f, "plain map", QStringLiteral("d.qor"));
        // Three steps of three levels on a plain map.
        for (const HexCoord h : {HexCoord{1, 1}, HexCoord{3, 3}, HexCoord{5, 5}})
            f.doc().mutableMap().at(h).level = kLevelZero + 3;
        MapCheckController& checks = form.checks();
        checks.checkMap();
        QCOMPARE(checks.problems().size(), std::size_t(2 + 6 + 3)); // edges on the map
        checks.dock()->choose(checks.problems().at(0));
        QCOMPARE(checks.dock()->fixButton()->text(), QStringLiteral("Mark a Cliff"));
        checks.dock()->fixAllButton()->click();
        QCOMPARE(listed(checks), QStringList{});
        QCOMPARE(f.doc().undoStack().count(), 1);
        QCOMPARE(f.doc().undoStack().undoText(), QStringLiteral("Fix All: Mark a Cliff"));
        QCOMPARE(f.doc().map().hexsides().count(), 11);
        f.doc().undo();
        QTRY_COMPARE(checks.problems().size(), std::size_t(11));
        QCOMPARE(f.doc().map().hexsides().count(), 0);
    }

    void sortingBySeverityAndPlace() {
        AppFixture f;
        MainWindow& form = openCase(f, "plain map", QStringLiteral("e.qor"));
        HexMap& map = f.doc().mutableMap();
        map.at(1, 1).zone[dt::Minefield] = map.at(5, 5).zone[dt::Minefield] = true; // note 0101
        map.at(4, 4).road(dt::Road, North) = true;                                  // error 0404
        map.at(2, 2).level = kLevelZero + 4;                                        // warnings 0202
        form.checks().checkMap();
        QTreeView* list = form.checks().dock()->list();
        QCOMPARE(listed(form.checks()).first(), QStringLiteral("zone-parts 0101"));
        list->sortByColumn(ProblemListModel::SeverityColumn, Qt::AscendingOrder);
        QCOMPARE(listed(form.checks()).first(), QStringLiteral("link-one-sided 0404"));
        QCOMPARE(listed(form.checks()).last(), QStringLiteral("zone-parts 0101"));
        list->sortByColumn(ProblemListModel::PlaceColumn, Qt::DescendingOrder);
        QCOMPARE(listed(form.checks()).first(), QStringLiteral("link-one-sided 0404"));
        // By check: in the order of the list of checks, then by place; the chosen
        // problem stays chosen through a sort and through the next edit's new list.
        form.checks().dock()->choose(form.checks().problems().front()); // zone-parts 0101
        list->sortByColumn(ProblemListModel::CheckColumn, Qt::AscendingOrder);
        QCOMPARE(listed(form.checks()).first(), QStringLiteral("link-one-sided 0404"));
        QCOMPARE(listed(form.checks()).at(1), QStringLiteral("level-step 0202"));
        QCOMPARE(listed(form.checks()).last(), QStringLiteral("zone-parts 0101"));
        QCOMPARE(form.checks().dock()->chosen()->check, CheckId::ZoneParts);
        QCOMPARE(list->currentIndex().row(), 7);
        // By message: "drops 3 levels ..." comes first, "road link ..." last.
        list->sortByColumn(ProblemListModel::MessageColumn, Qt::AscendingOrder);
        QVERIFY(list->model()
                    ->index(0, ProblemListModel::MessageColumn)
                    .data()
                    .toString()
                    .startsWith(QStringLiteral("drops ")));
        QCOMPARE(listed(form.checks()).last(), QStringLiteral("link-one-sided 0404"));
        f.doc().mutableMap().at(5, 1).level = kLevelZero + 3;
        f.doc().announceHexes({{5, 1}}, HexRedraw::AsComposed);
        QTRY_COMPARE(form.checks().problems().size(), std::size_t(10)); // 0501: two edges
        QCOMPARE(form.checks().dock()->chosen()->check, CheckId::ZoneParts);
        QCOMPARE(form.checks().dock()->windowTitle(),
                 QStringLiteral("Problems: 1 error, 8 warnings, 1 note"));
    }

    void badgesAreOnTheViewNotInItsPicture() {
        AppFixture f;
        MainWindow& form = openCase(f, "road link with no road back", QStringLiteral("g.qor"));
        form.resize(900, 800);
        form.checks().checkMap();
        form.mapView().setZoom(100);
        form.mapView().scrollTo(QPoint(0, 0));
        const MapProblem p = form.checks().problems().at(0);
        // Left of the badge's middle: its disc, clear of the white mark.
        const QPoint at = form.mapView().mapToView(*badge_point(p)).toPoint() - QPoint(4, 0);
        const QImage shown = form.mapView().viewport()->grab().toImage();
        QCOMPARE(QColor(shown.pixel(at)), severity_colour(Severity::Error));
        const QImage picture = form.mapView().shownPicture();
        QVERIFY(QColor(picture.pixel(at - form.mapView().mapInset())) !=
                severity_colour(Severity::Error));
    }

    void switchedOffChecksStayBesideTheMap() {
        AppFixture f;
        MainWindow& form = openCase(f, "minefield in two parts", QStringLiteral("h.qor"));
        MapCheckController& checks = form.checks();
        checks.checkMap();
        QCOMPARE(checks.problems().size(), std::size_t(1));
        QAction* zone_parts = checks.dock()->checksButton()->menu()->findChild<QAction*>(
            QStringLiteral("Check_zone-parts"));
        QVERIFY(zone_parts && zone_parts->isChecked());
        zone_parts->trigger();
        QVERIFY(!zone_parts->isChecked());
        QCOMPARE(listed(checks), QStringList{});
        const QString side = checks_file_for(f.doc().filePath());
        QVERIFY(QFileInfo::exists(side));
        QVERIFY(!f.doc().isModified()); // the map file is not touched
        // Opened again, the map keeps its switch.
        QVERIFY(form.files().open(f.path(QStringLiteral("h.qor"))));
        checks.settle();
        QVERIFY(!checks.switches().isOn(CheckId::ZoneParts));
        QCOMPARE(listed(checks), QStringList{});
        // Saved under another name, the switches go along.
        f.dialogs.save_files.push_back(f.path(QStringLiteral("copy.qor")));
        QVERIFY(form.files().saveAs());
        QVERIFY(QFileInfo::exists(f.path(QStringLiteral("copy.qor.checks"))));
        // Every check on again: the file goes.
        checks.setSwitch(CheckId::ZoneParts, true);
        QVERIFY(!QFileInfo::exists(f.path(QStringLiteral("copy.qor.checks"))));
        QCOMPARE(listed(checks), QStringList{QStringLiteral("zone-parts 0101")});
        // A new map starts with every check on.
        form.files().newMap(4, 4);
        QVERIFY(checks.switches().allOn());
        QCOMPARE(f.dialogs.unexpected, 0);
    }

    void problemsOfReadingTheFile() {
        AppFixture f;
        MainWindow& form =
            f.start({QStringLiteral("--tileset"), QStringLiteral(QOR_DEFAULT_TILESET_DIR)});
        HexMap map = plain_map(3, 3);
        QList<QByteArray> lines = serialize_map(map, QStringLiteral("graphics\\")).split('\n');
        lines[4 + 1] = "42\r"; // the first hex's ground
        const QString path = f.path(QStringLiteral("lacking.qor"));
        QVERIFY(writeFile(path, lines.join('\n')));
        QVERIFY(form.files().open(path));
        QCOMPARE(f.dialogs.texts(QStringLiteral("warning")).size(), 1);
        form.checks().checkMap();
        QCOMPARE(listed(form.checks()), QStringList{QStringLiteral("unknown-set map")});
        QCOMPARE(form.checks().dock()->windowTitle(), QStringLiteral("Problems: 1 error"));
        // Saved, the file holds the map as it is.
        f.dialogs.questions.push_back(true); // replace the file read with changes
        QVERIFY(form.files().save());
        form.checks().settle();
        QCOMPARE(listed(form.checks()), QStringList{});
    }
};

QTEST_MAIN(TestProblemsDock)
#include "test_problemsdock.moc"
