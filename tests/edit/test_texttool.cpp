// SPDX-License-Identifier: MIT
// The Text tool on a document, through a view of its own at scale 1: placing, editing,
// selecting, moving, turning and deleting texts, each one step of the history.
#include "edit/mapdocument.h"
#include "edit/toolmanager.h"
#include "edit/toolview.h"
#include "model/hexgeometry.h"
#include "support/edittileset.h"

#include <QSignalSpy>
#include <QTest>

using namespace qor;
using namespace qor::test;

namespace {

class FakeView final : public ToolView {
public:
    explicit FakeView(const MapDocument& doc) : doc_(doc) {}
    std::optional<HexCoord> hexAt(QPointF p) const override {
        return hex_under_point(p, doc_.map().map_width(), doc_.map().map_height());
    }
    QPointF mapToView(QPointF p) const override { return p; }
    double viewScale() const override { return 1; }
    std::optional<QPointF> pointerOnMap() const override { return std::nullopt; }
    QPointF viewCentre() const override { return {}; }
    BlockPicture blockPicture(const HexBlock&) const override { return {}; }
    void updateOverlay() override {}

private:
    const MapDocument& doc_;
};

struct TextFixture {
    MapDocument doc;
    FakeView view{doc};
    ToolManager tools{doc, view};
    TextTool& tool = tools.textTool();

    TextFixture() {
        doc.setTiles(std::make_shared<const Tileset>(makeEditTileset(2, 2, 2, 2)));
        doc.openMap(blankMap(8, 6), QString(), QString());
        tools.choose({PlaceText, 0});
    }
    ToolEvent at(QPointF p, Qt::KeyboardModifiers modifiers = {}, bool twice = false) const {
        ToolEvent e{p, view.hexAt(p), true, Qt::LeftButton, modifiers};
        e.double_click = twice;
        return e;
    }
    void click(QPointF p, Qt::KeyboardModifiers modifiers = {}) {
        tools.press(at(p, modifiers));
        tools.release(at(p, modifiers));
    }
    void drag(QPointF from, QPointF to, Qt::KeyboardModifiers modifiers = {}) {
        tools.press(at(from, modifiers));
        tools.move(at((from + to) / 2, modifiers));
        tools.move(at(to, modifiers));
        tools.release(at(to, modifiers));
    }
    /// Places a text with `words` at `p` as a user does: press, type, Enter.
    void place(QPointF p, const QString& words) {
        click(p);
        tool.finishEdit(words);
    }
    const std::vector<MapText>& texts() const { return doc.map().texts(); }
};

} // namespace

class TestTextTool : public QObject {
    Q_OBJECT

private slots:
    // A press where no text is asks for the words of a new text there; the words make
    // it, in the tool's style, as one step. Empty words, or Escape, make nothing.
    void aPressPlacesANewText() {
        TextFixture f;
        QSignalSpy asked(&f.tool, &TextTool::editRequested);
        f.click(QPointF(100.3, 80.7));
        QCOMPARE(asked.count(), 1);
        QVERIFY(f.tool.editing() && !f.tool.editing()->index);
        QCOMPARE(f.tool.editing()->text.position, snap_text_position(QPointF(100.3, 80.7)));
        QVERIFY(f.texts().empty()); // nothing on the map while the words are typed
        f.tool.finishEdit(u"Hill 112\r\nnorth"_qs);
        QCOMPARE(f.texts().size(), std::size_t(1));
        QCOMPARE(f.texts()[0].words, u"Hill 112\nnorth"_qs);
        QCOMPARE(f.texts()[0].style, TextStyle{});
        QCOMPARE(f.doc.undoStack().count(), 1);
        QCOMPARE(f.doc.undoStack().undoText(), u"Add Text"_qs);
        QCOMPARE(f.tool.selected(), std::vector<int>{0});
        f.doc.undo();
        QVERIFY(f.texts().empty());

        f.click(QPointF(200, 150));
        f.tool.finishEdit(u"   \n "_qs);
        f.click(QPointF(200, 150));
        QVERIFY(f.tools.current()->cancel()); // Escape while typing
        QVERIFY(!f.tool.editing());
        QVERIFY(f.texts().empty());
        QCOMPARE(f.doc.undoStack().count(), 1); // only the undone Add Text
        // Off the map's picture nothing is placed.
        f.click(QPointF(-5, 10));
        QVERIFY(!f.tool.editing());
    }

    // A press on a text selects it (Shift adds and takes away), a drag moves the
    // selected texts by the pointer's way, snapped to the position grid, as one step;
    // Escape in the middle of a drag puts them back and records nothing.
    void selectAndMove() {
        TextFixture f;
        f.place(QPointF(100, 80), u"Caen"_qs);
        f.place(QPointF(220, 160), u"Falaise"_qs);
        f.click(QPointF(100, 80));
        QCOMPARE(f.tool.selected(), std::vector<int>{0});
        f.click(QPointF(220, 160), Qt::ShiftModifier);
        QCOMPARE(f.tool.selected(), (std::vector<int>{0, 1}));
        const int steps = f.doc.undoStack().index();
        f.drag(QPointF(101, 81), QPointF(131.3, 61.05));
        QCOMPARE(f.texts()[0].position, snap_text_position(QPointF(130.3, 60.05)));
        QCOMPARE(f.texts()[1].position, snap_text_position(QPointF(250.3, 140.05)));
        QCOMPARE(f.doc.undoStack().index(), steps + 1);
        QCOMPARE(f.doc.undoStack().undoText(), u"Move Texts"_qs);
        f.doc.undo();
        QCOMPARE(f.texts()[0].position, QPointF(100, 80));
        QCOMPARE(f.texts()[1].position, QPointF(220, 160));

        f.tools.press(f.at(QPointF(100, 80)));
        f.tools.move(f.at(QPointF(150, 120)));
        QCOMPARE(f.texts()[0].position, QPointF(150, 120)); // moves as it goes
        f.tools.escape();
        QCOMPARE(f.texts()[0].position, QPointF(100, 80));
        f.tools.release(f.at(QPointF(150, 120)));
        QCOMPARE(f.doc.undoStack().index(), steps); // put back, nothing recorded
        // Shift on a selected text takes it out; a press beside the texts clears all.
        f.click(QPointF(100, 80), Qt::ShiftModifier);
        QCOMPARE(f.tool.selected(), std::vector<int>{1});
        f.click(QPointF(300, 30));
        QVERIFY(f.tool.selected().empty());
        f.tool.cancelEdit();
    }

    // Ctrl+drag turns a text about its anchor by the pointer's turn, in whole degrees,
    // with Shift in steps of 15; dragging the handle turns it too. One step each.
    void ctrlDragAndTheHandleTurn() {
        TextFixture f;
        f.place(QPointF(150, 100), u"River Orne"_qs);
        const QPointF anchor(150, 100);
        // From 20 px right of the anchor to 20 px above it: a quarter turn left.
        f.drag(anchor + QPointF(20, 0), anchor + QPointF(0, -20), Qt::ControlModifier);
        QCOMPARE(f.texts()[0].angle, 90.0);
        QCOMPARE(f.doc.undoStack().undoText(), u"Turn Text"_qs);
        f.drag(anchor + QPointF(0, -20), anchor + QPointF(-20, -15), Qt::ControlModifier);
        // The pointer turned from 90 degrees to atan2(15, -20), 143.13 degrees.
        QCOMPARE(f.texts()[0].angle, 143.0);
        // Shift held once the turn has begun (with Shift a press adds to the selection).
        f.tools.press(f.at(anchor + QPointF(-20, -15), Qt::ControlModifier));
        f.tools.move(f.at(anchor + QPointF(-20, -15.5), Qt::ControlModifier | Qt::ShiftModifier));
        f.tools.release(
            f.at(anchor + QPointF(-20, -15.5), Qt::ControlModifier | Qt::ShiftModifier));
        QCOMPARE(f.texts()[0].angle, 135.0);
        // The handle sits past the end of the words along them: here, turned 135 degrees,
        // up and to the left of the anchor.
        f.doc.undo();
        f.doc.undo();
        f.doc.undo();
        QCOMPARE(f.texts()[0].angle, 0.0);
        const TextLayout& layout = f.tool.layoutOf(0);
        const QPointF handle =
            anchor +
            QPointF(layout.box.right() + TextTool::kHandleGap + TextTool::kHandleRadius, 0);
        f.drag(handle, anchor + QPointF(0, 30)); // no Ctrl: the handle is enough
        QCOMPARE(f.texts()[0].angle, -90.0);
    }

    // A double click on a text edits its words: the new words are one step, no words
    // remove the text.
    void doubleClickEdits() {
        TextFixture f;
        f.place(QPointF(100, 80), u"Hill 112"_qs);
        QSignalSpy asked(&f.tool, &TextTool::editRequested);
        f.tools.press(f.at(QPointF(100, 80)));
        f.tools.release(f.at(QPointF(100, 80)));
        QCOMPARE(asked.count(), 0);
        f.tools.press(f.at(QPointF(100, 80), {}, true));
        QCOMPARE(asked.count(), 1);
        QCOMPARE(f.tool.editing()->index, std::optional<int>(0));
        QCOMPARE(f.tool.editing()->text.words, u"Hill 112"_qs);
        f.tool.finishEdit(u"Hill 113"_qs);
        QCOMPARE(f.texts()[0].words, u"Hill 113"_qs);
        QCOMPARE(f.doc.undoStack().undoText(), u"Edit Text"_qs);
        f.tool.editText(0);
        f.tool.finishEdit(QString());
        QVERIFY(f.texts().empty());
        f.doc.undo();
        QCOMPARE(f.texts()[0].words, u"Hill 113"_qs);
    }

    // Deleting takes the selected texts out as one step, and undo puts them back in
    // their places in the drawing order.
    void deleteAndUndoKeepTheOrder() {
        TextFixture f;
        for (int i = 0; i < 4; ++i)
            f.place(QPointF(60 + 50 * i, 100), QString::number(i));
        f.tool.setSelected({1, 3});
        QVERIFY(f.tool.removeSelected());
        QCOMPARE(f.texts().size(), std::size_t(2));
        QCOMPARE(f.texts()[0].words + f.texts()[1].words, u"02"_qs);
        QCOMPARE(f.doc.undoStack().undoText(), u"Delete Texts"_qs);
        QVERIFY(!f.tool.removeSelected()); // nothing selected now
        f.doc.undo();
        QString order;
        for (const MapText& t : f.texts())
            order += t.words;
        QCOMPARE(order, u"0123"_qs);
    }

    // A style change applies to every selected text as one step, and the next text
    // takes the style last used.
    void styleChangesAndTheNextText() {
        TextFixture f;
        f.place(QPointF(100, 80), u"A"_qs);
        f.place(QPointF(200, 80), u"B"_qs);
        f.tool.setSelected({0, 1});
        QVERIFY(f.tool.changeSelected(u"Text Size"_qs, [](MapText& t) { t.style.size = 30; }));
        QVERIFY(f.tool.changeSelected(u"Text Colour"_qs,
                                      [](MapText& t) { t.style.colour = 0xffaa0000; }));
        QCOMPARE(f.texts()[0].style.size, 30);
        QCOMPARE(f.texts()[1].style.colour, QRgb(0xffaa0000));
        QVERIFY(!f.tool.changeSelected(u"Text Size"_qs, [](MapText& t) { t.style.size = 30; }));
        f.doc.undo();
        QCOMPARE(f.texts()[1].style.colour, TextStyle{}.colour);
        QCOMPARE(f.texts()[1].style.size, 30);
        f.tool.setSelected({});
        f.place(QPointF(300, 160), u"C"_qs);
        QCOMPARE(f.texts()[2].style.size, 30);
        QCOMPARE(f.texts()[2].style.colour, QRgb(0xffaa0000)); // the style last used
        // Texts removed by an undo leave the selection.
        f.tool.setSelected({2});
        f.doc.undo();
        QVERIFY(f.tool.selected().empty());
    }
};

QTEST_MAIN(TestTextTool)
#include "test_texttool.moc"
