// SPDX-License-Identifier: MIT
// The tools as objects on a document: painting strokes and fills, the selection drag,
// the paste preview and the tool manager that hands them the mouse, driven through a
// small view of their own (map pixels are view pixels).
#include "edit/hexblock.h"
#include "edit/mapdocument.h"
#include "edit/mapreplacecommand.h"
#include "edit/mapresize.h"
#include "edit/toolmanager.h"
#include "edit/toolview.h"
#include "model/hexgeometry.h"
#include "support/edittileset.h"
#include "support/tilesetfixture.h"

#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <memory>

using namespace qor;
using namespace qor::test;

Q_DECLARE_METATYPE(qor::HexCoord)
Q_DECLARE_METATYPE(qor::ToolChoice)

namespace {

/// A view that shows the map at scale 1 from its top-left corner: a map point is a view
/// point, and the hex under a point is the hex drawn there with the tileset's ground mask.
class FakeView final : public ToolView {
public:
    explicit FakeView(const MapDocument& doc) : doc_(doc) {}

    std::optional<HexCoord> hexAt(QPointF p) const override {
        const QPoint pixel(int(std::floor(p.x())), int(std::floor(p.y())));
        return hex_at(pixel, doc_.map().map_width(), doc_.map().map_height(),
                      doc_.tiles().ground_mask);
    }
    QPointF mapToView(QPointF p) const override { return p; }
    double viewScale() const override { return 1; }
    std::optional<QPointF> pointerOnMap() const override { return pointer; }
    QPointF viewCentre() const override { return centre; }
    BlockPicture blockPicture(const HexBlock&) const override { return {}; }
    void updateOverlay() override { ++overlay_updates; }

    std::optional<QPointF> pointer; ///< where the pointer is, if over the view
    QPointF centre{-100, -100};     ///< off the map unless a test says otherwise
    int overlay_updates = 0;

private:
    const MapDocument& doc_;
};

/// The middle of the hex's picture, in map pixels.
QPointF centreOf(HexCoord hex) {
    return QRectF(hex_picture_rect(hex.col, hex.row)).center();
}

/// A point beside every hex of the map.
const QPointF kOffTheMap(-20, -20);

/// A document with a tileset of 3 grounds, 7 features, 2 road sets and 2 zone sets, the
/// view and the tools, driven by map points or hexes.
struct ToolFixture {
    MapDocument doc;
    FakeView view{doc};
    ToolManager tools{doc, view};

    explicit ToolFixture(HexMap map = blankMap(8, 6)) {
        auto tiles = std::make_shared<Tileset>(makeEditTileset(3, 7, 2, 2));
        tiles->ground_mask = groundMaskImage(true);
        doc.setTiles(std::move(tiles));
        doc.openMap(std::move(map), QString(), QString());
    }

    ToolEvent eventAt(QPointF p, Qt::MouseButton button = Qt::LeftButton,
                      Qt::KeyboardModifiers modifiers = {}) const {
        return {p, view.hexAt(p), true, button, modifiers};
    }
    void pressAt(QPointF p, Qt::MouseButton button = Qt::LeftButton,
                 Qt::KeyboardModifiers modifiers = {}) {
        tools.press(eventAt(p, button, modifiers));
    }
    void press(HexCoord hex, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = {}) {
        pressAt(centreOf(hex), button, modifiers);
    }
    void moveTo(QPointF p) {
        view.pointer = p;
        tools.move(eventAt(p, Qt::NoButton));
    }
    void move(HexCoord hex) { moveTo(centreOf(hex)); }
    void release(HexCoord hex, Qt::MouseButton button = Qt::LeftButton) {
        tools.release(eventAt(centreOf(hex), button));
    }
    /// A press, moves through `path` and the release, all with `button`.
    void drag(HexCoord from, std::initializer_list<HexCoord> path,
              Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers modifiers = {}) {
        press(from, button, modifiers);
        HexCoord last = from;
        for (HexCoord hex : path)
            move(last = hex);
        release(last, button);
    }

    int level(HexCoord hex) const { return doc.map().at(hex).level; }
    int steps() const { return doc.undoStack().count(); }
};

/// A selection drawn as text: one string a row, '#' for a selected hex.
QStringList selectionPicture(const HexSelection& selection) {
    QStringList rows;
    for (int r = 1; r <= selection.height(); ++r) {
        QString row;
        for (int c = 1; c <= selection.width(); ++c)
            row += selection.contains({c, r}) ? u'#' : u'.';
        rows << row;
    }
    return rows;
}

HexSelection selectionFrom(const QStringList& picture) {
    HexSelection selection(int(picture[0].size()), int(picture.size()));
    for (int r = 1; r <= int(picture.size()); ++r)
        for (int c = 1; c <= int(picture[0].size()); ++c)
            selection.set({c, r}, picture[r - 1][c - 1] == u'#');
    return selection;
}

/// The block of the numbered map's hexes in the rectangle of columns and rows.
HexBlock numberedBlock(const QRect& cols_rows) {
    const HexMap source = numberedMap(10, 8);
    HexSelection selection(10, 8);
    selection.addRect(cols_rows);
    return copy_block(source, selection);
}

/// True when the block's hexes stand on the map with its first hex at `at`.
bool blockStandsAt(const HexMap& map, const HexBlock& block, HexCoord at) {
    for (int i = 0; i < block.columns; ++i)
        for (int j = 0; j < block.rows; ++j) {
            const HexCoord hex{at.col + i, at.row + j};
            if (!map.contains(hex) || !(map.at(hex) == block.at(i, j)))
                return false;
        }
    return true;
}

} // namespace

namespace QTest {
template <> char* toString(const qor::ToolChoice& tool) {
    return QTest::toString(
        QStringLiteral("mode %1 index %2").arg(tool.tool_mode).arg(tool.tool_index));
}
} // namespace QTest

class TestToolObjects : public QObject {
    Q_OBJECT

private slots:
    // ---- The painting tool -------------------------------------------------------------

    // A press, a drag over several hexes (back into one already painted) and the
    // release make one step of the history; each hex is raised once. Moves after the
    // release paint nothing.
    void paintDragIsOneStep() {
        ToolFixture f;
        f.tools.choose({RaiseGround, 0});
        f.drag({2, 2}, {{2, 3}, {3, 3}, {2, 2}, {2, 3}});
        QCOMPARE(f.steps(), 1);
        QCOMPARE(f.doc.undoStack().undoText(), QStringLiteral("Raise Ground"));
        QCOMPARE((QList<int>{f.level({2, 2}), f.level({2, 3}), f.level({3, 3})}),
                 (QList<int>{101, 101, 101}));
        f.move({5, 5});
        QCOMPARE(f.level({5, 5}), 100);
        QCOMPARE(f.steps(), 1);
        // One undo takes the whole drag back.
        f.doc.undo();
        QCOMPARE(f.doc.map(), blankMap(8, 6));
        // The next drag is a step of its own.
        f.drag({6, 2}, {{6, 3}});
        QCOMPARE(f.steps(), 1);
        QCOMPARE(f.level({6, 3}), 101);
    }

    // Shift+press fills the connected region of the hex as one step, and starts no
    // stroke: a move afterwards paints nothing.
    void shiftPressFillsTheRegion_data() {
        QTest::addColumn<ToolChoice>("tool");
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("step");
        QTest::newRow("raise") << ToolChoice{RaiseGround, 0} << int(Qt::LeftButton)
                               << "Raise Ground (Fill)";
        QTest::newRow("raise tool, right")
            << ToolChoice{RaiseGround, 0} << int(Qt::RightButton) << "Lower Ground (Fill)";
        QTest::newRow("woods") << ToolChoice{LightWoods, 0} << int(Qt::LeftButton)
                               << "Place Light Woods (Fill)";
    }
    void shiftPressFillsTheRegion() {
        QFETCH(ToolChoice, tool);
        QFETCH(int, button);
        QFETCH(QString, step);
        // Column 4 of ground 1 walls off columns 1 to 3.
        HexMap map = blankMap(8, 6);
        for (int r = 1; r <= 6; ++r)
            map.at(4, r).ground = 1;
        ToolFixture f(map);
        f.tools.choose(tool);
        f.press({2, 2}, Qt::MouseButton(button), Qt::ShiftModifier);
        f.move({6, 2});
        f.release({6, 2}, Qt::MouseButton(button));
        QCOMPARE(f.steps(), 1);
        QCOMPARE(f.doc.undoStack().undoText(), step);
        int changed = 0;
        for (int c = 1; c <= 8; ++c)
            for (int r = 1; r <= 6; ++r) {
                const bool differs = !(f.doc.map().at(c, r) == map.at(c, r));
                QCOMPARE(differs, c <= 3);
                changed += differs;
            }
        QCOMPARE(changed, 18);
    }

    // Road tools do not fill: Shift+press is a plain press, and the drag that follows
    // draws the road on as one step.
    void shiftPressWithRoadToolDrawsOn_data() {
        QTest::addColumn<ToolChoice>("tool");
        QTest::addColumn<int>("set");
        QTest::newRow("roads") << ToolChoice{Roads, 0} << 2;
        QTest::newRow("rivers") << ToolChoice{Rivers, 0} << 1;
        QTest::newRow("road menu") << ToolChoice{RoadFromMenu, 1} << 2;
    }
    void shiftPressWithRoadToolDrawsOn() {
        QFETCH(ToolChoice, tool);
        QFETCH(int, set);
        ToolFixture f;
        f.tools.choose(tool);
        f.drag({3, 3}, {{3, 4}}, Qt::LeftButton, Qt::ShiftModifier);
        QCOMPARE(f.steps(), 1);
        QVERIFY(!f.doc.undoStack().undoText().endsWith(QStringLiteral("(Fill)")));
        QCOMPARE(roadFlags(f.doc.map()), (std::vector<RoadFlag>{{3, 3, set, 4}, {3, 4, set, 1}}));
        QCOMPARE(f.doc.roadLine(), (RoadLine{2, 3, 4}));
    }

    // Presses that change nothing and begin no stroke: a move onto the map after them
    // paints nothing either.
    void pressThatDoesNothing_data() {
        QTest::addColumn<ToolChoice>("tool");
        QTest::addColumn<QPointF>("at");
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("modifiers");
        const QPointF on_map = centreOf({2, 2});
        QTest::newRow("no tool yet") << ToolChoice{} << on_map << int(Qt::LeftButton) << 0;
        QTest::newRow("no tool yet, Shift")
            << ToolChoice{} << on_map << int(Qt::LeftButton) << int(Qt::ShiftModifier);
        QTest::newRow("off the map")
            << ToolChoice{RaiseGround, 0} << kOffTheMap << int(Qt::LeftButton) << 0;
        QTest::newRow("below the last row")
            << ToolChoice{RaiseGround, 0} << QPointF(37, 6 * 51 + 30) << int(Qt::LeftButton) << 0;
        QTest::newRow("off the map, Shift") << ToolChoice{RaiseGround, 0} << kOffTheMap
                                            << int(Qt::LeftButton) << int(Qt::ShiftModifier);
        QTest::newRow("off the map, road tool")
            << ToolChoice{Roads, 0} << kOffTheMap << int(Qt::LeftButton) << 0;
        QTest::newRow("a button that acts on no hex")
            << ToolChoice{RaiseGround, 0} << on_map << int(Qt::BackButton) << 0;
    }
    void pressThatDoesNothing() {
        QFETCH(ToolChoice, tool);
        QFETCH(QPointF, at);
        QFETCH(int, button);
        QFETCH(int, modifiers);
        ToolFixture f;
        f.tools.choose(tool);
        f.doc.setRoadLine({1, 2, 1});
        int drawn = 0;
        connect(&f.doc, &MapDocument::hexesChanged, this, [&] { ++drawn; });
        f.pressAt(at, Qt::MouseButton(button), Qt::KeyboardModifiers(modifiers));
        f.move({2, 3});
        f.move({3, 3});
        QCOMPARE(f.doc.map(), blankMap(8, 6));
        QCOMPARE(f.steps(), 0);
        QCOMPARE(drawn, 0);
        QCOMPARE(f.doc.roadLine(), (RoadLine{1, 2, 1}));
    }

    // A stroke lasts until its own button is released: releasing another button leaves
    // it going.
    void strokeEndsOnReleaseOfItsOwnButton_data() {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("other");
        QTest::addColumn<int>("painted");
        QTest::newRow("left, right released") << int(Qt::LeftButton) << int(Qt::RightButton) << 101;
        QTest::newRow("left, middle released")
            << int(Qt::LeftButton) << int(Qt::MiddleButton) << 101;
        QTest::newRow("right, left released") << int(Qt::RightButton) << int(Qt::LeftButton) << 99;
    }
    void strokeEndsOnReleaseOfItsOwnButton() {
        QFETCH(int, button);
        QFETCH(int, other);
        QFETCH(int, painted);
        ToolFixture f;
        f.tools.choose({RaiseGround, 0});
        const auto own = Qt::MouseButton(button);
        f.press({1, 1}, own);
        f.release({1, 1}, Qt::MouseButton(other));
        f.move({1, 2});
        QCOMPARE(f.level({1, 1}), painted);
        QCOMPARE(f.level({1, 2}), painted);
        f.release({1, 2}, own);
        f.move({1, 3});
        QCOMPARE(f.level({1, 3}), 100);
        QCOMPARE(f.steps(), 1);
    }

    // Moves the view reports from outside itself (the button held down beyond its edge)
    // paint nothing.
    void moveOutsideTheViewPaintsNothing() {
        ToolFixture f;
        f.tools.choose({RaiseGround, 0});
        f.press({1, 1});
        ToolEvent outside = f.eventAt(centreOf({1, 2}), Qt::NoButton);
        outside.in_view = false;
        f.tools.move(outside);
        QCOMPARE(f.level({1, 2}), 100);
    }

    // ---- The selection tool ------------------------------------------------------------

    // A left drag selects the rectangle between the hex it began on and the hex under the
    // pointer; the rectangle follows the pointer, also back towards the start. Nothing is
    // edited.
    void selectionDrag_data() {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<HexCoord>("from");
        QTest::addColumn<QList<HexCoord>>("path"); // {0, 0}: a point beside the map
        QTest::addColumn<QStringList>("after");
        const QStringList corner{u"##...."_qs, u"##...."_qs, u"......"_qs, u"......"_qs};
        const QStringList block{u"####.."_qs, u"####.."_qs, u"####.."_qs, u"####.."_qs};
        QTest::newRow("plain drag replaces")
            << corner << 0 << HexCoord{4, 3} << QList<HexCoord>{{5, 4}}
            << QStringList{u"......"_qs, u"......"_qs, u"...##."_qs, u"...##."_qs};
        QTest::newRow("up and to the left")
            << QStringList{} << 0 << HexCoord{5, 4} << QList<HexCoord>{{4, 2}}
            << QStringList{u"......"_qs, u"...##."_qs, u"...##."_qs, u"...##."_qs};
        QTest::newRow("a press alone selects its hex")
            << corner << 0 << HexCoord{6, 1} << QList<HexCoord>{}
            << QStringList{u".....#"_qs, u"......"_qs, u"......"_qs, u"......"_qs};
        QTest::newRow("Shift adds")
            << corner << int(Qt::ShiftModifier) << HexCoord{4, 3} << QList<HexCoord>{{5, 4}}
            << QStringList{u"##...."_qs, u"##...."_qs, u"...##."_qs, u"...##."_qs};
        QTest::newRow("Shift, the rectangle shrinks back")
            << corner << int(Qt::ShiftModifier) << HexCoord{3, 2}
            << QList<HexCoord>{{6, 4}, {4, 3}, {3, 2}}
            << QStringList{u"##...."_qs, u"###..."_qs, u"......"_qs, u"......"_qs};
        QTest::newRow("Ctrl removes")
            << block << int(Qt::ControlModifier) << HexCoord{2, 2} << QList<HexCoord>{{3, 3}}
            << QStringList{u"####.."_qs, u"#..#.."_qs, u"#..#.."_qs, u"####.."_qs};
        QTest::newRow("Ctrl, the removed rectangle shrinks back")
            << block << int(Qt::ControlModifier) << HexCoord{2, 2}
            << QList<HexCoord>{{4, 4}, {2, 3}}
            << QStringList{u"####.."_qs, u"#.##.."_qs, u"#.##.."_qs, u"####.."_qs};
        QTest::newRow("Ctrl on nothing selected")
            << QStringList{} << int(Qt::ControlModifier) << HexCoord{2, 2}
            << QList<HexCoord>{{3, 3}}
            << QStringList{u"......"_qs, u"......"_qs, u"......"_qs, u"......"_qs};
        QTest::newRow("beside the map, the rectangle stays")
            << QStringList{} << 0 << HexCoord{2, 2} << QList<HexCoord>{{3, 3}, {0, 0}}
            << QStringList{u"......"_qs, u".##..."_qs, u".##..."_qs, u"......"_qs};
    }
    void selectionDrag() {
        QFETCH(QStringList, before);
        QFETCH(int, modifiers);
        QFETCH(HexCoord, from);
        QFETCH(QList<HexCoord>, path);
        QFETCH(QStringList, after);
        ToolFixture f(blankMap(6, 4));
        f.tools.choose({SelectHexes, 0});
        if (!before.isEmpty())
            f.doc.setSelection(selectionFrom(before));
        QSignalSpy changed(&f.tools.selectTool(), &Tool::changed);
        f.press(from, Qt::LeftButton, Qt::KeyboardModifiers(modifiers));
        QVERIFY(f.tools.selectTool().dragging());
        for (HexCoord hex : path)
            f.moveTo(hex.col == 0 ? kOffTheMap : centreOf(hex));
        f.tools.release(f.eventAt(kOffTheMap, Qt::LeftButton));
        QVERIFY(!f.tools.selectTool().dragging());
        QCOMPARE(selectionPicture(f.doc.selection()), after);
        // The tool tells once the rectangle is done.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(f.doc.map(), blankMap(6, 4));
        QCOMPARE(f.steps(), 0);
        // Moves after the release select nothing more.
        f.move({1, 4});
        QCOMPARE(selectionPicture(f.doc.selection()), after);
    }

    // A press beside the map selects nothing (with Shift or Ctrl it keeps the
    // selection) and starts no drag; neither does a press of another button.
    void pressThatStartsNoSelection_data() {
        QTest::addColumn<QPointF>("at");
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("kept");
        QTest::newRow("beside the map") << kOffTheMap << int(Qt::LeftButton) << 0 << false;
        QTest::newRow("beside the map, Shift")
            << kOffTheMap << int(Qt::LeftButton) << int(Qt::ShiftModifier) << true;
        QTest::newRow("beside the map, Ctrl")
            << kOffTheMap << int(Qt::LeftButton) << int(Qt::ControlModifier) << true;
        QTest::newRow("right button") << centreOf({5, 3}) << int(Qt::RightButton) << 0 << true;
    }
    void pressThatStartsNoSelection() {
        QFETCH(QPointF, at);
        QFETCH(int, button);
        QFETCH(int, modifiers);
        QFETCH(bool, kept);
        ToolFixture f(blankMap(6, 4));
        f.tools.choose({SelectHexes, 0});
        const QStringList corner{u"##...."_qs, u"##...."_qs, u"......"_qs, u"......"_qs};
        f.doc.setSelection(selectionFrom(corner));
        f.pressAt(at, Qt::MouseButton(button), Qt::KeyboardModifiers(modifiers));
        QVERIFY(!f.tools.selectTool().dragging());
        f.move({5, 4});
        const QStringList none{u"......"_qs, u"......"_qs, u"......"_qs, u"......"_qs};
        QCOMPARE(selectionPicture(f.doc.selection()), kept ? corner : none);
    }

    // Cancelling a drag under way gives it up and clears the selection; with no drag
    // there is nothing to cancel and the selection stays.
    void cancelDuringSelectionDrag() {
        ToolFixture f(blankMap(6, 4));
        f.tools.choose({SelectHexes, 0});
        SelectTool& select = f.tools.selectTool();
        f.doc.setSelection(selectionFrom({u"#....."_qs, u"......"_qs, u"......"_qs, u"......"_qs}));
        QVERIFY(!select.cancel());
        QCOMPARE(f.doc.selection().count(), 1);

        f.press({2, 2}, Qt::LeftButton, Qt::ShiftModifier);
        f.move({3, 3});
        QCOMPARE(f.doc.selection().count(), 5);
        QVERIFY(select.cancel());
        QVERIFY(!select.dragging());
        QVERIFY(f.doc.selection().empty());
        // The rest of the drag selects nothing.
        f.move({4, 4});
        f.release({4, 4});
        QVERIFY(f.doc.selection().empty());
    }

    // ---- The paste preview -------------------------------------------------------------

    // The block follows the pointer; a left press places it as one "Paste" step, the
    // pasted hexes are selected and the tool before the paste takes over again.
    void pastePlacesOneStepAndSelects() {
        ToolFixture f(blankMap(10, 8));
        f.tools.choose({SelectHexes, 0});
        const HexBlock block = numberedBlock(QRect(3, 2, 3, 2)); // first column odd
        QSignalSpy finished(&f.tools.pasteTool(), &PasteTool::finished);
        f.view.pointer = centreOf({6, 4});
        f.tools.startPaste(block);
        QCOMPARE(f.tools.current(), &f.tools.pasteTool());
        // Held by its middle hex: (6, 4) less one column; column 5 is odd like the block's.
        QCOMPARE(f.tools.pasteTool().target(), std::optional<HexCoord>({5, 4}));
        f.move({8, 6});
        QCOMPARE(f.tools.pasteTool().target(), std::optional<HexCoord>({7, 6}));
        QCOMPARE(f.doc.map(), blankMap(10, 8)); // the preview changes nothing
        QCOMPARE(f.steps(), 0);

        f.press({8, 6});
        QCOMPARE(f.steps(), 1);
        QCOMPARE(f.doc.undoStack().undoText(), QStringLiteral("Paste"));
        QVERIFY(blockStandsAt(f.doc.map(), block, {7, 6}));
        QCOMPARE(f.doc.selection(), selection_of(block, {7, 6}, 10, 8));
        QCOMPARE(finished.count(), 1);
        QCOMPARE(f.tools.current(), &f.tools.selectTool());
        QVERIFY(!f.tools.pasteTool().block());
        // The press that placed the block began nothing: a move does not select.
        f.move({2, 2});
        QCOMPARE(f.doc.selection(), selection_of(block, {7, 6}, 10, 8));
        // The paste is undone as a whole.
        f.doc.undo();
        QCOMPARE(f.doc.map(), blankMap(10, 8));
    }

    // Where the column under the pointer has the wrong parity for the block, the block
    // moves one column towards the side of the hex's middle the pointer is on.
    void pasteSnapsToTheParity_data() {
        QTest::addColumn<QRect>("source");
        QTest::addColumn<HexCoord>("hex");
        QTest::addColumn<int>("dx");
        QTest::addColumn<HexCoord>("target");
        const QRect odd(3, 2, 3, 2);  // three columns, the first odd
        const QRect even(4, 2, 3, 2); // three columns, the first even
        const QRect one(4, 2, 1, 2);  // one column fits anywhere
        QTest::newRow("odd block, even middle, left")
            << odd << HexCoord{5, 4} << -12 << HexCoord{3, 4};
        QTest::newRow("odd block, even middle, right")
            << odd << HexCoord{5, 4} << 12 << HexCoord{5, 4};
        QTest::newRow("odd block, odd middle, left")
            << odd << HexCoord{6, 4} << -12 << HexCoord{5, 4};
        QTest::newRow("odd block, odd middle, right")
            << odd << HexCoord{6, 4} << 12 << HexCoord{5, 4};
        QTest::newRow("even block, even first, left")
            << even << HexCoord{5, 4} << -12 << HexCoord{4, 4};
        QTest::newRow("even block, odd first, left")
            << even << HexCoord{6, 4} << -12 << HexCoord{4, 4};
        QTest::newRow("even block, odd first, right")
            << even << HexCoord{6, 4} << 12 << HexCoord{6, 4};
        QTest::newRow("one column, left") << one << HexCoord{5, 4} << -12 << HexCoord{5, 4};
        QTest::newRow("one column, right") << one << HexCoord{6, 4} << 12 << HexCoord{6, 4};
    }
    void pasteSnapsToTheParity() {
        QFETCH(QRect, source);
        QFETCH(HexCoord, hex);
        QFETCH(int, dx);
        QFETCH(HexCoord, target);
        ToolFixture f(blankMap(10, 8));
        f.tools.choose({RaiseGround, 0});
        const HexBlock block = numberedBlock(source);
        f.view.centre = centreOf({2, 2});
        f.tools.startPaste(block); // in the middle of the view: the pointer is elsewhere
        const QPointF at = centreOf(hex) + QPointF(dx, 0);
        QCOMPARE(f.view.hexAt(at), std::optional<HexCoord>(hex));
        f.moveTo(at);
        QCOMPARE(f.tools.pasteTool().target(), std::optional<HexCoord>(target));
        f.pressAt(at);
        QCOMPARE(f.steps(), 1);
        QVERIFY(blockStandsAt(f.doc.map(), block, target));
    }

    // Any button but the left one takes the preview away; so does Escape. Nothing is
    // pasted, and the tool before the paste takes over again.
    void pasteTakenAway_data() {
        QTest::addColumn<int>("button"); // 0: Escape
        QTest::addColumn<bool>("selecting");
        QTest::newRow("right button, over painting") << int(Qt::RightButton) << false;
        QTest::newRow("middle button, over selecting") << int(Qt::MiddleButton) << true;
        QTest::newRow("Escape, over selecting") << 0 << true;
    }
    void pasteTakenAway() {
        QFETCH(int, button);
        QFETCH(bool, selecting);
        ToolFixture f(blankMap(10, 8));
        f.tools.choose(selecting ? ToolChoice{SelectHexes, 0} : ToolChoice{Rivers, 0});
        Tool* before = f.tools.current();
        QSignalSpy finished(&f.tools.pasteTool(), &PasteTool::finished);
        f.view.pointer = centreOf({5, 4});
        f.tools.startPaste(numberedBlock(QRect(3, 2, 3, 2)));
        QVERIFY(f.tools.pasteTool().target());
        if (button == 0)
            f.tools.escape();
        else
            f.press({5, 4}, Qt::MouseButton(button));
        QCOMPARE(finished.count(), 1);
        QVERIFY(!f.tools.pasteTool().block());
        QVERIFY(!f.tools.pasteTool().target());
        QCOMPARE(f.tools.current(), before);
        QCOMPARE(f.doc.map(), blankMap(10, 8));
        QCOMPARE(f.steps(), 0);
    }

    // ---- The tool manager --------------------------------------------------------------

    // Alt+press picks a tool from the hex: its ground with the left button, its feature
    // with the right, Clear Terrain where it has none. The map is not touched, and the
    // painting tool takes over with what was picked.
    void altPressPicks_data() {
        QTest::addColumn<ToolChoice>("from");
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("ground");
        QTest::addColumn<int>("feature");
        QTest::addColumn<bool>("picks");
        QTest::addColumn<ToolChoice>("picked");
        const ToolChoice raise{RaiseGround, 0};
        const ToolChoice select{SelectHexes, 0};
        QTest::newRow("ground") << raise << int(Qt::LeftButton) << 2 << 5 << true
                                << ToolChoice{GroundFromMenu, 2};
        QTest::newRow("feature") << raise << int(Qt::RightButton) << 2 << 5 << true
                                 << ToolChoice{FeatureFromMenu, 5};
        QTest::newRow("no feature: clear")
            << raise << int(Qt::RightButton) << 2 << 255 << true << ToolChoice{ClearTerrain, 0};
        QTest::newRow("while selecting")
            << select << int(Qt::LeftButton) << 1 << 5 << true << ToolChoice{GroundFromMenu, 1};
        QTest::newRow("ground not loaded")
            << raise << int(Qt::LeftButton) << 7 << 5 << false << ToolChoice{};
        QTest::newRow("middle button")
            << raise << int(Qt::MiddleButton) << 2 << 5 << false << ToolChoice{};
        QTest::newRow("no tool yet")
            << ToolChoice{} << int(Qt::LeftButton) << 2 << 5 << false << ToolChoice{};
    }
    void altPressPicks() {
        QFETCH(ToolChoice, from);
        QFETCH(int, button);
        QFETCH(int, ground);
        QFETCH(int, feature);
        QFETCH(bool, picks);
        QFETCH(ToolChoice, picked);
        HexMap map = blankMap(8, 6);
        map.at(3, 2).ground = std::uint8_t(ground);
        map.at(3, 2).feature = std::uint8_t(feature);
        ToolFixture f(map);
        f.tools.choose(from);
        Tool* before = f.tools.current();
        QSignalSpy picks_spy(&f.tools, &ToolManager::picked);
        f.press({3, 2}, Qt::MouseButton(button), Qt::AltModifier);
        f.move({3, 3});
        f.release({3, 3}, Qt::MouseButton(button));
        QCOMPARE(f.doc.map(), map);
        QCOMPARE(f.steps(), 0);
        QCOMPARE(picks_spy.count(), picks ? 1 : 0);
        if (picks) {
            QCOMPARE(picks_spy.at(0).at(0).value<ToolChoice>(), picked);
            QCOMPARE(f.tools.choice(), picked);
            QCOMPARE(f.tools.current(), &f.tools.paintTool());
        } else {
            QCOMPARE(f.tools.choice(), from);
            QCOMPARE(f.tools.current(), before);
        }
        // The selection tool did not see the press.
        QVERIFY(f.doc.selection().empty());
    }

    // Escape gives up the paste preview first, then clears the selection, then ends the
    // road line, one thing each time.
    void escapeOrder() {
        ToolFixture f(blankMap(10, 8));
        f.tools.choose({Roads, 0});
        f.press({3, 3});
        f.release({3, 3});
        const RoadLine road = f.doc.roadLine();
        QCOMPARE(road, (RoadLine{1, 3, 3}));
        HexSelection selection(10, 8);
        selection.addRect(QRect(1, 1, 2, 2));
        f.doc.setSelection(selection);
        f.view.pointer = centreOf({6, 4});
        f.tools.startPaste(numberedBlock(QRect(3, 2, 1, 1)));

        f.tools.escape();
        QVERIFY(!f.tools.pasteTool().block());
        QCOMPARE(f.doc.selection(), selection);
        QCOMPARE(f.doc.roadLine(), road);
        f.tools.escape();
        QVERIFY(f.doc.selection().empty());
        QCOMPARE(f.doc.roadLine(), road);
        f.tools.escape();
        QCOMPARE(f.doc.roadLine(), RoadLine{});
        f.tools.escape(); // nothing left to give up
        QCOMPARE(f.tools.current(), &f.tools.paintTool());
        QCOMPARE(f.steps(), 1);
    }

    // During a selection drag Escape gives up the drag (and the selection); the road line
    // ends only with the next Escape.
    void escapeDuringSelectionDrag() {
        ToolFixture f(blankMap(10, 8));
        f.doc.setRoadLine({2, 4, 4});
        f.tools.choose({SelectHexes, 0});
        f.press({2, 2});
        f.move({4, 4});
        QVERIFY(!f.doc.selection().empty());
        f.tools.escape();
        QVERIFY(f.doc.selection().empty());
        QCOMPARE(f.doc.roadLine(), (RoadLine{2, 4, 4}));
        f.tools.escape();
        QCOMPARE(f.doc.roadLine(), RoadLine{});
    }

    // The manager reports the tool as tool_mode and tool_index: SelectHexes while
    // selecting, also under a paste preview; the painting tool keeps its choice
    // meanwhile.
    void choiceWhileSelectingOrPasting() {
        ToolFixture f;
        f.tools.choose({Rivers, 0});
        QCOMPARE(f.tools.choice(), (ToolChoice{Rivers, 0}));
        QCOMPARE(f.tools.toolName(), QStringLiteral("Rivers"));
        f.tools.choose({SelectHexes, 0});
        QCOMPARE(f.tools.choice(), (ToolChoice{SelectHexes, 0}));
        QCOMPARE(f.tools.current(), &f.tools.selectTool());
        QCOMPARE(f.tools.paintTool().choice(), (ToolChoice{Rivers, 0}));
        QCOMPARE(f.tools.toolName(), QStringLiteral("Select"));
        f.tools.startPaste(numberedBlock(QRect(3, 2, 2, 2)));
        QCOMPARE(f.tools.choice(), (ToolChoice{SelectHexes, 0}));
        QCOMPARE(f.tools.toolName(), QStringLiteral("Select"));
        f.tools.escape();
        f.tools.choose({Rivers, 0});
        f.tools.startPaste(numberedBlock(QRect(3, 2, 2, 2)));
        QCOMPARE(f.tools.choice(), (ToolChoice{Rivers, 0}));
        QCOMPARE(f.tools.toolName(), QStringLiteral("Rivers"));
    }

    // Replacing the map ends what a tool was in the middle of, which addressed hexes of
    // the old map: a stroke paints no further, a paste preview goes. The chosen tool
    // stays.
    void mapReplacedEndsStrokeAndPaste_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("new map") << "new";
        QTest::newRow("opened map") << "open";
        QTest::newRow("resize") << "resize";
    }
    void mapReplacedEndsStrokeAndPaste() {
        QFETCH(QString, how);
        ToolFixture f(blankMap(10, 8));
        const auto replace = [&] {
            if (how == u"new")
                f.doc.newMap(6, 6);
            else if (how == u"open")
                f.doc.openMap(blankMap(6, 6), QString(), QString());
            else
                f.doc.push(new MapReplaceCommand(f.doc, QStringLiteral("Resize"),
                                                 resized_map(f.doc.map(), MapMargins{0, -4, 0, -2},
                                                             blankMap(1, 1).at(1, 1)),
                                                 0, 0),
                           {});
        };
        f.tools.choose({RaiseGround, 0});
        f.press({1, 1});
        f.move({1, 2});
        const int steps = f.steps();
        replace();
        QCOMPARE(f.doc.map().map_width(), 6);
        f.move({1, 3});
        f.move({2, 3});
        f.release({2, 3});
        QCOMPARE(f.level({1, 3}), 100);
        QCOMPARE(f.level({2, 3}), 100);
        QCOMPARE(f.steps(), how == u"resize" ? steps + 1 : 0);
        QCOMPARE(f.tools.choice(), (ToolChoice{RaiseGround, 0}));

        if (how == u"resize")
            return; // a resize leaves a paste preview alone
        f.view.pointer = centreOf({3, 3});
        f.tools.startPaste(numberedBlock(QRect(3, 2, 1, 1)));
        QVERIFY(f.tools.pasteTool().target());
        replace();
        QVERIFY(!f.tools.pasteTool().block());
        QCOMPARE(f.tools.current(), &f.tools.paintTool());
        f.press({3, 3});
        QCOMPARE(f.level({3, 3}), 101); // the press paints: no preview took it
    }
};

QTEST_GUILESS_MAIN(TestToolObjects)
#include "test_toolobjects.moc"
