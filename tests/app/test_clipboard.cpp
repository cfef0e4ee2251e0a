// SPDX-License-Identifier: MIT
// Cut, Copy, Paste, Delete, the turns and Crop to Selection in the window: the hexes on
// the system clipboard within one map, between two windows and onto a map of another
// tileset, the paste preview snapped to columns that keep neighbours, and every change
// one undo step that brings back the exact bytes.
#include "app/mainwindow.h"
#include "edit/hexblock.h"
#include "edit/hexclipboard.h"
#include "model/hexgeometry.h"
#include "model/newmap.h"
#include "support/appfixture.h"
#include "support/mapwidgetinput.h"
#include "support/tilesetfixture.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QStatusBar>
#include <QTest>
#include <QUndoStack>

using namespace qor;
using namespace qor::test;

Q_DECLARE_METATYPE(qor::HexCoord)

namespace {

void select(MainWindow& form, const QRect& cols_rows) {
    form.toolPanels().chooseSelectTool();
    QWidget* map = mapWidget(form);
    const MapView& view = form.mapView();
    QTest::mousePress(map, Qt::LeftButton, {}, centreOf(view, {cols_rows.left(), cols_rows.top()}));
    QTest::mouseMove(map, centreOf(view, {cols_rows.right(), cols_rows.bottom()}));
    QTest::mouseRelease(map, Qt::LeftButton, {},
                        centreOf(view, {cols_rows.right(), cols_rows.bottom()}));
}

/// Road set 1 between a hex and its neighbour across `side`, on both sides.
void link(HexMap& map, HexCoord a, int side) {
    map.at(a).road(1, side) = true;
    map.at(neighbour(a.col, a.row, side)).road(1, opposite_side(side)) = true;
}

/// Empty when every road flag has its partner across the side and none leaves the map;
/// else the first hex and side that break the rule.
QString brokenLink(const HexMap& map) {
    for (int c = 1; c <= map.map_width(); ++c)
        for (int r = 1; r <= map.map_height(); ++r)
            for (int set = 1; set <= kRoadSets; ++set)
                for (int side = 1; side <= kSides; ++side) {
                    if (!map.at(c, r).road(set, side))
                        continue;
                    const HexCoord n = neighbour(c, r, side);
                    if (!map.contains(n) || !map.at(n).road(set, opposite_side(side)))
                        return QStringLiteral("%1,%2 set %3 side %4")
                            .arg(c)
                            .arg(r)
                            .arg(set)
                            .arg(side);
                }
    return {};
}

/// A small landscape on the standard map: distinct hexes in columns 1..3, rows 1..2, a
/// road inside them from 2,1 down to 2,2 and on to 3,2, and a road leaving them from
/// 3,1 to 4,1.
void paintLandscape(MainWindow& form) {
    HexMap& map = form.document().mutableMap();
    for (int c = 1; c <= 3; ++c)
        for (int r = 1; r <= 2; ++r) {
            hexcell& h = map.at(c, r);
            h.level = std::uint8_t(100 + c + 3 * r);
            h.ground = std::uint8_t((c + r) % 3);
            h.feature = std::uint8_t(c + r);
            h.level_tag = c == 2;
        }
    link(map, {2, 1}, South);
    link(map, {2, 2}, NorthEast);
    link(map, {3, 1}, SouthEast);
    QVERIFY(brokenLink(map).isEmpty());
    form.mapView().redraw();
}

/// The editor started on the standard map with the small landscape painted.
MainWindow& startOnLandscape(AppFixture& f) {
    MainWindow& form = f.start();
    form.files().newStandardMap();
    paintLandscape(form);
    return form;
}

QString statusMessage(MainWindow& form) {
    return form.findChild<QStatusBar*>(QStringLiteral("StatusBar1"))->currentMessage();
}

/// Moves the pointer over the hex and presses there: the preview lands and is placed.
void placeAt(MainWindow& form, HexCoord pointer) {
    QWidget* map = mapWidget(form);
    QTest::mouseMove(map, centreOf(form.mapView(), pointer));
    QTest::mouseClick(map, Qt::LeftButton, {}, centreOf(form.mapView(), pointer));
}

} // namespace

class TestClipboard : public QObject {
    Q_OBJECT
private slots:
    void copyPutsHexesAndPicture();
    void pasteWithinTheMap();
    void previewSnapsToParity_data();
    void previewSnapsToParity();
    void previewTurnsAndEscape();
    void pasteIntoAnotherWindow();
    void pasteOntoAnotherTileset();
    void oneUndoStepEach_data();
    void oneUndoStepEach();
    void cropToSelection_data();
    void cropToSelection();
};

// Copy puts our text under its own type, which reads back to the selected hexes with
// the road that left them dropped, and a picture of the area as the view shows it.
void TestClipboard::copyPutsHexesAndPicture() {
    AppFixture f;
    MainWindow& form = startOnLandscape(f);
    activate(form);
    select(form, QRect(1, 1, 3, 2));
    const HexMap before = f.doc().mutableMap();
    QTest::keyClick(&form, Qt::Key_C, Qt::ControlModifier);
    QVERIFY(f.doc().mutableMap() == before);
    QCOMPARE(form.document().undoStack().count(), 0);

    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    QVERIFY(data && data->hasFormat(QString::fromLatin1(kHexBlockMimeType)));
    const std::optional<HexBlock> block =
        block_from_text(data->data(QString::fromLatin1(kHexBlockMimeType)), f.doc().tiles());
    QVERIFY(block);
    QCOMPARE(block->columns, 3);
    QCOMPARE(block->rows, 2);
    QVERIFY(!block->first_column_even);
    hexcell leaving = before.at(3, 1);
    leaving.road(1, SouthEast) = false;
    QVERIFY(block->at(2, 0) == leaving);
    QVERIFY(block->at(1, 0) == before.at(2, 1));
    QVERIFY(block->at(1, 1).road(1, South) == false && block->at(1, 1).road(1, North));

    // The picture is the view's own picture of the selection's bounding area.
    const QImage picture = qvariant_cast<QImage>(data->imageData());
    QVERIFY(!picture.isNull());
    QVERIFY(picture.width() >= 2 * kColumnPitch + 59 && picture.height() >= 2 * kRowPitch);
    const QRect area(hex_picture_rect(1, 1).topLeft(), picture.size());
    QCOMPARE(picture.convertToFormat(QImage::Format_RGB32),
             f.view().fullSizePicture().image().copy(area).convertToFormat(QImage::Format_RGB32));
}

// Ctrl+C, Ctrl+V, a press: the hexes land where the preview showed them, keep their
// links among themselves, link to nothing around, and stay selected; the paste is one
// step named after it.
void TestClipboard::pasteWithinTheMap() {
    AppFixture f;
    MainWindow& form = startOnLandscape(f);
    activate(form);
    select(form, QRect(1, 1, 3, 2));
    QTest::keyClick(&form, Qt::Key_C, Qt::ControlModifier);
    // A road beside the landing place that would lead into it.
    link(f.doc().mutableMap(), {4, 4}, SouthEast);
    form.mapView().redraw();
    const HexMap before = f.doc().mutableMap();
    QTest::keyClick(&form, Qt::Key_V, Qt::ControlModifier);
    QVERIFY(form.tools().pasteTool().block());
    QCOMPARE(form.document().undoStack().count(), 0); // nothing placed yet
    placeAt(form, {6, 4});                            // holds the block by its middle hex
    QVERIFY(!form.tools().pasteTool().block());

    QCOMPARE(form.document().undoStack().count(), 1);
    QCOMPARE(form.document().undoStack().text(0), QStringLiteral("Paste"));
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 2; ++j) {
            hexcell expected = before.at(1 + i, 1 + j);
            if (i == 2 && j == 0)
                expected.road(1, SouthEast) = false; // left the copied hexes
            QVERIFY2(f.doc().mutableMap().at(5 + i, 4 + j) == expected,
                     qPrintable(QStringLiteral("%1,%2").arg(i).arg(j)));
        }
    QCOMPARE(brokenLink(f.doc().mutableMap()), QString());
    QVERIFY(!f.doc().mutableMap().at(4, 4).road(1, SouthEast)); // cut on both sides
    QCOMPARE(form.document().selection().bounds(), QRect(5, 4, 3, 2));
    QVERIFY(f.doc().isModified());

    form.edits().undo();
    QVERIFY(f.doc().mutableMap() == before);
}

void TestClipboard::previewSnapsToParity_data() {
    QTest::addColumn<QRect>("copied");
    QTest::addColumn<HexCoord>("pointer");
    QTest::addColumn<int>("dx"); // pointer offset from the hex centre, pixels
    QTest::addColumn<HexCoord>("target");
    // Three columns from an odd column: the middle hex is held; an odd first column.
    QTest::newRow("odd block, fits") << QRect(1, 1, 3, 2) << HexCoord{6, 4} << 0 << HexCoord{5, 4};
    QTest::newRow("odd block, right half moves right")
        << QRect(1, 1, 3, 2) << HexCoord{5, 4} << 6 << HexCoord{5, 4};
    QTest::newRow("odd block, left half moves left")
        << QRect(1, 1, 3, 2) << HexCoord{5, 4} << -6 << HexCoord{3, 4};
    // Two columns from an even column: the first column is held.
    QTest::newRow("even block, fits") << QRect(2, 1, 2, 3) << HexCoord{4, 4} << 0 << HexCoord{4, 3};
    QTest::newRow("even block, left half moves left")
        << QRect(2, 1, 2, 3) << HexCoord{5, 4} << -6 << HexCoord{4, 3};
    QTest::newRow("even block, right half moves right")
        << QRect(2, 1, 2, 3) << HexCoord{5, 4} << 6 << HexCoord{6, 3};
    QTest::newRow("one column fits anywhere")
        << QRect(2, 1, 1, 1) << HexCoord{5, 4} << 6 << HexCoord{5, 4};
}

// The preview follows the pointer only to places where the block's first column has
// the parity it was copied from, so that its hexes touch as they did.
void TestClipboard::previewSnapsToParity() {
    QFETCH(QRect, copied);
    QFETCH(HexCoord, pointer);
    QFETCH(int, dx);
    QFETCH(HexCoord, target);
    AppFixture f;
    MainWindow& form = f.start();
    form.files().newStandardMap();
    select(form, copied);
    form.edits().copy();
    form.edits().paste();
    QTest::mouseMove(mapWidget(form), centreOf(f.view(), pointer) + QPoint(dx, 0));
    QVERIFY(form.tools().pasteTool().target());
    QCOMPARE(form.tools().pasteTool().target()->col, target.col);
    QCOMPARE(form.tools().pasteTool().target()->row, target.row);
    QVERIFY(
        paste_fits_parity(*form.tools().pasteTool().block(), *form.tools().pasteTool().target()));
}

// While the preview shows, the turns act on it (twice is the same block again) and the
// map is untouched; Escape takes the preview away, again without a step.
void TestClipboard::previewTurnsAndEscape() {
    AppFixture f;
    MainWindow& form = startOnLandscape(f);
    activate(form);
    select(form, QRect(1, 1, 3, 2));
    form.edits().copy();
    const HexMap before = f.doc().mutableMap();
    form.edits().paste();
    const HexBlock copied = *form.tools().pasteTool().block();
    const struct {
        const char* item;
        HexBlock (*turn)(const HexBlock&);
    } turns[] = {{"Rotate1801", rotated_180},
                 {"MirrorLeftRight1", mirrored_left_right},
                 {"MirrorTopBottom1", mirrored_top_bottom}};
    for (const auto& t : turns) {
        QAction* item = form.findChild<QAction*>(QString::fromLatin1(t.item));
        QVERIFY(item->isEnabled());
        item->trigger();
        QVERIFY2(*form.tools().pasteTool().block() == t.turn(copied), t.item);
        QVERIFY(form.tools().pasteTool().target() &&
                paste_fits_parity(*form.tools().pasteTool().block(),
                                  *form.tools().pasteTool().target()));
        item->trigger();
        QVERIFY2(*form.tools().pasteTool().block() == copied, t.item);
    }
    QVERIFY(f.doc().mutableMap() == before);
    QTest::keyClick(&form, Qt::Key_Escape);
    QVERIFY(!form.tools().pasteTool().block());
    QTest::mouseClick(mapWidget(form), Qt::LeftButton, {}, centreOf(f.view(), {6, 4}));
    QVERIFY(f.doc().mutableMap() == before);
    QCOMPARE(form.document().undoStack().count(), 0);
}

// Two editors side by side share the system clipboard.
void TestClipboard::pasteIntoAnotherWindow() {
    AppFixture f, g;
    MainWindow& source = f.start();
    source.files().newStandardMap();
    paintLandscape(source);
    select(source, QRect(2, 1, 2, 2));
    source.edits().copy();
    const HexMap source_map = f.doc().mutableMap();

    MainWindow& target = g.start();
    target.files().newA4Map();
    QVERIFY(target.findChild<QAction*>(QStringLiteral("Paste1"))->isEnabled());
    target.edits().paste();
    placeAt(target, {4, 3}); // two columns from an even column: the first goes on 4
    QCOMPARE(target.document().selection().bounds(), QRect(4, 3, 2, 2));
    const HexMap& from = f.doc().mutableMap();
    const HexMap& to = g.doc().mutableMap();
    QVERIFY(to.at(4, 3) == from.at(2, 1));
    QVERIFY(to.at(4, 4) == from.at(2, 2));
    hexcell right = from.at(3, 1);
    right.road(1, SouthEast) = false;
    QVERIFY(to.at(5, 3) == right);
    QVERIFY(to.at(5, 4) == from.at(3, 2));
    QCOMPARE(brokenLink(to), QString());
    QVERIFY(f.doc().mutableMap() == source_map); // the source is untouched
    QCOMPARE(g.doc().map().map_width(), 6);
}

// Hexes copied on a map of a richer tileset lose the sets the other tileset lacks, as
// loading a map would, and the status bar says how many sets were left out.
void TestClipboard::pasteOntoAnotherTileset() {
    AppFixture f, g;
    TinyTilesetOptions rich = TinyTilesetOptions::withZones(4);
    rich.grounds = 5;
    QCOMPARE(writeTinyTileset(f.tileset, rich), QString());
    MainWindow& source = f.start();
    source.files().newStandardMap();
    HexMap& map = f.doc().mutableMap();
    map.at(2, 2).ground = 4; // beyond the three grounds of the other tileset
    map.at(2, 2).zone[3] = true;
    map.at(3, 2).ground = 1;
    map.at(3, 2).zone[1] = true;
    select(source, QRect(2, 2, 2, 1));
    source.edits().copy();

    MainWindow& target = g.start();
    target.files().newStandardMap();
    target.edits().paste();
    QCOMPARE(statusMessage(target),
             QStringLiteral("Paste: 2 sets that this tileset does not have are left out"));
    placeAt(target, {5, 5}); // two columns from an even column: they land on 6 and 7
    const HexCoord first = target.document().selection().hexes().front();
    QCOMPARE(first.col, 6);
    const hexcell& lost = g.doc().mutableMap().at(first);
    QCOMPARE(int(lost.ground), 0);
    QVERIFY(!lost.zone[3]);
    const hexcell& kept = g.doc().mutableMap().at(first.col + 1, first.row);
    QCOMPARE(int(kept.ground), 1);
    QVERIFY(kept.zone[1]);
}

void TestClipboard::oneUndoStepEach_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("step");
    QTest::newRow("cut") << u"Cut1"_qs << u"Cut"_qs;
    QTest::newRow("delete") << u"Delete1"_qs << u"Delete"_qs;
    QTest::newRow("rotate") << u"Rotate1801"_qs << u"Rotate 180°"_qs;
    QTest::newRow("mirror left-right") << u"MirrorLeftRight1"_qs << u"Mirror Left-Right"_qs;
    QTest::newRow("mirror top-bottom") << u"MirrorTopBottom1"_qs << u"Mirror Top-Bottom"_qs;
    QTest::newRow("paste") << u"Paste1"_qs << u"Paste"_qs;
}

// Each change of the selected hexes is one step: undo brings back the very bytes of
// before, redo those of after, and links stay two-sided throughout.
void TestClipboard::oneUndoStepEach() {
    QFETCH(QString, item);
    QFETCH(QString, step);
    AppFixture f;
    MainWindow& form = startOnLandscape(f);
    select(form, QRect(1, 1, 3, 2));
    form.edits().copy();
    const HexMap before = f.doc().mutableMap();
    form.findChild<QAction*>(item)->trigger();
    if (item == u"Paste1"_qs)
        placeAt(form, {7, 5});
    QCOMPARE(form.document().undoStack().count(), 1);
    QCOMPARE(form.document().undoStack().text(0), step);
    QVERIFY(!(f.doc().mutableMap() == before));
    QCOMPARE(brokenLink(f.doc().mutableMap()), QString());
    if (item == u"Delete1"_qs || item == u"Cut1"_qs) {
        for (const HexCoord& h : form.document().selection().hexes())
            QVERIFY(f.doc().mutableMap().at(h) == blank_hex(f.doc().tiles()));
        QVERIFY(!f.doc().mutableMap().at(4, 1).road(1, NorthWest)); // the road into them is cut
    }
    const HexMap after = f.doc().mutableMap();
    form.edits().undo();
    QVERIFY(f.doc().mutableMap() == before);
    QVERIFY(!f.doc().isModified());
    form.edits().redo();
    QVERIFY(f.doc().mutableMap() == after);
}

void TestClipboard::cropToSelection_data() {
    QTest::addColumn<QRect>("selected");
    QTest::addColumn<QRect>("kept"); // the columns and rows of the old map that stay
    QTest::newRow("from an odd column") << QRect(3, 2, 3, 3) << QRect(3, 2, 3, 3);
    // Dropping one column would turn every column's parity: column 1 stays as well.
    QTest::newRow("from an even column") << QRect(2, 2, 3, 3) << QRect(1, 2, 4, 3);
    QTest::newRow("one hex") << QRect(5, 6, 1, 1) << QRect(5, 6, 1, 1);
}

// Crop to Selection keeps the selection's bounding columns and rows (one more column on
// the left where the parity asks for it), cuts the links to what goes, and is one step,
// taken only after the user agreed to lose the hexes that hold something.
void TestClipboard::cropToSelection() {
    QFETCH(QRect, selected);
    QFETCH(QRect, kept);
    AppFixture f;
    MainWindow& form = startOnLandscape(f);
    link(f.doc().mutableMap(), {selected.left(), selected.top()}, North); // leaves the crop
    const HexMap before = f.doc().mutableMap();
    select(form, selected);
    QAction* crop = form.findChild<QAction*>(QStringLiteral("CropToSelection1"));
    QVERIFY(crop->isEnabled());
    // Hexes that hold something go: the editor asks first, and No keeps the map.
    f.dialogs.questions = {false, true};
    crop->trigger();
    QVERIFY(f.doc().mutableMap() == before);
    QCOMPARE(form.document().undoStack().count(), 0);
    crop->trigger();
    QCOMPARE(f.dialogs.texts(u"question"_qs).size(), 2);
    QCOMPARE(f.dialogs.unexpected, 0);
    QCOMPARE(int(f.doc().map().map_width()), kept.width());
    QCOMPARE(int(f.doc().map().map_height()), kept.height());
    QCOMPARE(brokenLink(f.doc().mutableMap()), QString());
    for (int c = 1; c <= kept.width(); ++c)
        for (int r = 1; r <= kept.height(); ++r) {
            const hexcell& now = f.doc().mutableMap().at(c, r);
            const hexcell& was = before.at(kept.left() + c - 1, kept.top() + r - 1);
            QCOMPARE(int(now.level), int(was.level));
            QCOMPARE(int(now.feature), int(was.feature));
        }
    QCOMPARE(form.document().undoStack().count(), 1);
    QCOMPARE(form.document().undoStack().text(0), QStringLiteral("Crop to Selection"));
    QVERIFY(form.document().selection().empty());
    QVERIFY(!crop->isEnabled());

    form.edits().undo();
    QVERIFY(f.doc().mutableMap() == before);
    QCOMPARE(int(f.doc().map().map_width()), 15);
    form.edits().redo();
    QCOMPARE(int(f.doc().map().map_width()), kept.width());
}

QTEST_MAIN(TestClipboard)
#include "test_clipboard.moc"
