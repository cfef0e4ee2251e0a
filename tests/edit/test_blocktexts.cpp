// SPDX-License-Identifier: MIT
// Texts in the map operations: the turns, copy and paste, delete and cut, the clipboard,
// resize and crop keep every text over the hex it was placed on, upright.
#include "edit/blockedits.h"
#include "edit/blocktextedits.h"
#include "edit/blocktexts.h"
#include "edit/hexclipboard.h"
#include "edit/mapdocument.h"
#include "edit/mapreplacecommand.h"
#include "edit/mapresize.h"
#include "model/hexgeometry.h"
#include "support/edittileset.h"

#include <QTest>

using namespace qor;
using namespace qor::test;

Q_DECLARE_METATYPE(qor::BlockTransform)
Q_DECLARE_METATYPE(qor::MapMargins)

namespace {

constexpr BlockTransform kTurns[] = {BlockTransform::Rotate180, BlockTransform::MirrorLeftRight,
                                     BlockTransform::MirrorTopBottom};

void open(MapDocument& doc, HexMap map) {
    // Sets for every marker of a numbered map, so that none is left out on the way.
    doc.setTiles(std::make_shared<const Tileset>(makeEditTileset(12, 12, 3, 3)));
    doc.openMap(std::move(map), QString(), QString());
}

/// What tells a hex apart on a numberedMap(): its ground and feature.
std::pair<int, int> marker(const HexMap& map, HexCoord hex) {
    return {map.at(hex).ground, map.at(hex).feature};
}

/// The hex under a text's anchor; it must be one.
HexCoord hexOf(const HexMap& map, const MapText& text) {
    return hex_under_point(text.position, map.map_width(), map.map_height()).value_or(HexCoord{});
}

/// A text over hex col, row, `offset` from its centre, with words naming the hex.
MapText textOver(int col, int row, QPointF offset, double angle = 0,
                 TextAlign align = TextAlign::Centre) {
    MapText t;
    t.words = QStringLiteral("%1,%2").arg(col).arg(row);
    t.position = hex_centre(col, row) + offset;
    t.angle = angle;
    t.style.align = align;
    return t;
}

/// A 10 by 8 numbered map with a text over every hex of columns 2 to 7, rows 2 to 6,
/// each its own offset, angle and alignment, and one text in the picture's margin.
HexMap textMap() {
    HexMap map = numberedMap(10, 8);
    int n = 0;
    for (int c = 2; c <= 7; ++c)
        for (int r = 2; r <= 6; ++r, ++n) {
            const QPointF offset((n % 7) * 2.5 - 7.5, (n % 5) * 3.25 - 6.5);
            map.texts().push_back(textOver(c, r, offset, (n % 4) * 22.5 - 30, TextAlign((n % 3))));
        }
    MapText margin;
    margin.words = QStringLiteral("Title");
    margin.position = QPointF(2, 2);
    map.texts().push_back(margin);
    return map;
}

/// Every text of `after` whose words name a hex stands over the hex whose marker that
/// hex of `before` had; returns a description of the first that does not, else empty.
QString overTheirHexes(const HexMap& before, const HexMap& after) {
    for (const MapText& t : after.texts()) {
        const QStringList cr = t.words.split(u',');
        if (cr.size() != 2)
            continue;
        const HexCoord was{cr[0].toInt(), cr[1].toInt()};
        const std::optional<HexCoord> now =
            hex_under_point(t.position, after.map_width(), after.map_height());
        if (!now || marker(after, *now) != marker(before, was))
            return QStringLiteral("the text of %1 is not over its hex").arg(t.words);
    }
    return {};
}

const MapText* findText(const HexMap& map, const QString& words) {
    for (const MapText& t : map.texts())
        if (t.words == words)
            return &t;
    return nullptr;
}

} // namespace

class TestBlockTexts : public QObject {
    Q_OBJECT

private slots:
    // Turned in place, every text over the selection stays over its hex (which moved),
    // its offset from the hex's centre turned as the picture is, its words upright: a
    // half turn keeps the angle and moves the anchor to the other end of the lines, a
    // mirror turns the angle the other way, never writing the words backwards. A turn
    // that moves the hexes one column over hexes outside the selection takes those hexes'
    // texts away with their terrain; every other text stays as it was.
    void turnsKeepTextsOverTheirHexesAndUpright_data() {
        QTest::addColumn<BlockTransform>("turn");
        QTest::addColumn<QRect>("selection");
        for (const BlockTransform t : kTurns) {
            const char* name = t == BlockTransform::Rotate180         ? "rotate"
                               : t == BlockTransform::MirrorLeftRight ? "left-right"
                                                                      : "top-bottom";
            QTest::addRow("%s, odd first column, 3 wide", name) << t << QRect(3, 2, 3, 4);
            QTest::addRow("%s, even first column, 4 wide", name) << t << QRect(2, 2, 4, 5);
            QTest::addRow("%s, odd first column, 5 wide", name) << t << QRect(3, 3, 5, 3);
            QTest::addRow("%s, one column", name) << t << QRect(4, 2, 1, 4);
        }
    }
    void turnsKeepTextsOverTheirHexesAndUpright() {
        QFETCH(BlockTransform, turn);
        QFETCH(QRect, selection);
        MapDocument doc;
        open(doc, textMap());
        const HexMap before = doc.map();
        HexSelection sel(10, 8);
        sel.addRect(selection);
        const HexSelection selected = sel;
        const std::optional<HexCoord> place = transform_place(
            10, copy_block(before, sel), turn, HexCoord{selection.left(), selection.top()});
        QVERIFY(place);
        const QRect landing = selection.translated(place->col - selection.left(), 0);
        auto texts = transform_texts_command(doc, sel, turn);
        QVERIFY(texts);
        QVERIFY(push_block_step(doc, transform_command(doc, sel, turn), std::move(texts)));
        const HexMap& after = doc.map();
        QCOMPARE(overTheirHexes(before, after), QString());
        for (const MapText& was : before.texts()) {
            const MapText* now = findText(after, was.words);
            const HexCoord from = hexOf(before, was);
            const bool moved = selected.contains(from) && was.words != u"Title"_qs;
            if (!moved && landing.contains(QPoint(from.col, from.row))) {
                QVERIFY2(!now, qPrintable(was.words)); // its hex was turned over
                continue;
            }
            QVERIFY2(now, qPrintable(was.words));
            if (!moved) {
                QCOMPARE(*now, was); // texts over other hexes stay as they were
                continue;
            }
            const QPointF d = was.position - hex_centre(from.col, from.row);
            const HexCoord to = hexOf(after, *now);
            const QPointF e = now->position - hex_centre(to.col, to.row);
            const bool half = turn == BlockTransform::Rotate180;
            const bool lr = turn == BlockTransform::MirrorLeftRight;
            QCOMPARE(e, half ? -d : lr ? QPointF(-d.x(), d.y()) : QPointF(d.x(), -d.y()));
            QCOMPARE(now->angle, half ? was.angle : normal_angle(-was.angle));
            const TextAlign swapped = was.style.align == TextAlign::Left    ? TextAlign::Right
                                      : was.style.align == TextAlign::Right ? TextAlign::Left
                                                                            : TextAlign::Centre;
            QCOMPARE(now->style.align, half || lr ? swapped : was.style.align);
            QCOMPARE(now->style.size, was.style.size);
        }
        // One step: undo brings every text back.
        QCOMPARE(doc.undoStack().count(), 1);
        doc.undo();
        QCOMPARE(doc.map().texts().size(), before.texts().size());
        QCOMPARE(doc.map(), before);
    }

    // A block's texts turned twice the same way are the texts it had.
    void aTurnTwiceIsNoTurn() {
        HexSelection sel(10, 8);
        sel.addRect(QRect(2, 2, 5, 4));
        const HexBlock block = copy_block(textMap(), sel);
        QCOMPARE(block.texts.size(), std::size_t(20));
        for (const BlockTransform t : kTurns)
            QCOMPARE(transformed(transformed(block, t), t).texts, block.texts);
        QCOMPARE(rotated_180(block).texts, mirrored_top_bottom(mirrored_left_right(block)).texts);
    }

    // Pasted, the block's texts land over the hexes they were over when copied, on top
    // of the others; the texts over the hexes pasted over go. One step, undone whole.
    void pasteTakesTheTextsOverTheBlock() {
        MapDocument doc;
        open(doc, textMap());
        const HexMap before = doc.map();
        HexSelection sel(10, 8);
        sel.addRect(QRect(2, 2, 3, 3)); // columns 2 to 4, rows 2 to 4
        HexBlock block = copy_block(doc.map(), sel);
        QCOMPARE(block.texts.size(), std::size_t(9));
        // Through the clipboard's text and back.
        const std::optional<HexBlock> read = block_from_text(block_to_text(block), doc.tiles());
        QVERIFY(read);
        QCOMPARE(read->texts, block.texts);
        const HexCoord at{6, 4}; // an even column, as the block's first
        auto texts = paste_texts_command(doc, *read, at, QStringLiteral("Paste"));
        QVERIFY(texts);
        QVERIFY(push_block_step(doc, paste_command(doc, *read, at), std::move(texts)));
        const HexMap& after = doc.map();
        // 30 texts and the title; 9 landed over 6..8 x 4..6, where 6 of the old ones were
        // (columns 6 and 7, rows 4 to 6).
        QCOMPARE(after.texts().size(), before.texts().size() - 6 + 9);
        int pasted = 0;
        for (std::size_t i = 0; i < after.texts().size(); ++i) {
            const MapText& t = after.texts()[i];
            const HexCoord h = hexOf(after, t);
            if (h.col >= 6 && h.col <= 8 && h.row >= 4 && h.row <= 6) {
                ++pasted;
                QVERIFY(i >= after.texts().size() - 9); // on top
                // The hex holds what the text's own hex held when it was copied.
                const QStringList cr = t.words.split(u',');
                QCOMPARE(marker(after, h), marker(before, HexCoord{cr[0].toInt(), cr[1].toInt()}));
            }
        }
        QCOMPARE(pasted, 9);
        QCOMPARE(doc.undoStack().count(), 1);
        QCOMPARE(doc.undoStack().undoText(), u"Paste"_qs);
        doc.undo();
        QCOMPARE(doc.map().texts(), before.texts());
        doc.redo();
        QCOMPARE(doc.map().texts(), after.texts());
    }

    // Delete and Cut take the texts over the deleted hexes away, and only those.
    void deleteRemovesTheTextsOverTheHexes() {
        MapDocument doc;
        open(doc, textMap());
        const HexMap before = doc.map();
        HexSelection sel(10, 8);
        sel.addRect(QRect(3, 3, 2, 2));
        const QString step = QString::fromLatin1(kCutStep);
        auto texts = clear_texts_command(doc, sel, step);
        QVERIFY(push_block_step(doc, clear_command(doc, sel, step), std::move(texts)));
        QCOMPARE(doc.map().texts().size(), before.texts().size() - 4);
        for (const MapText& t : doc.map().texts())
            QVERIFY(!sel.contains(hexOf(doc.map(), t)) || t.words == u"Title"_qs);
        QCOMPARE(doc.undoStack().count(), 1);
        doc.undo();
        QCOMPARE(doc.map().texts(), before.texts());
    }

    // Resize and crop move every text with its hex; a text whose hex leaves the map
    // goes (and the resize asks first), a text over no hex stays while it is on the new
    // picture.
    void resizeAndCropMoveTheTexts_data() {
        QTest::addColumn<MapMargins>("margins");
        QTest::addColumn<int>("gone");
        QTest::addColumn<bool>("title_stays");
        QTest::newRow("grow on every side") << MapMargins{2, 3, 1, 2} << 0 << true;
        QTest::newRow("shrink on the left") << MapMargins{-2, 0, 0, 0} << 5 << false;
        QTest::newRow("shrink on the right and top") << MapMargins{0, -4, -2, 0} << 6 + 4 << false;
        QTest::newRow("shrink the bottom") << MapMargins{0, 0, 0, -3} << 6 << true;
        // The crop keeps column 3 too: an even number of columns goes on the left.
        QTest::newRow("crop to 4..7 x 3..5")
            << crop_margins(numberedMap(10, 8), QRect(4, 3, 4, 3)) << 30 - 5 * 3 << false;
    }
    void resizeAndCropMoveTheTexts() {
        QFETCH(MapMargins, margins);
        QFETCH(int, gone);
        QFETCH(bool, title_stays);
        const HexMap before = textMap();
        const HexMap after = resized_map(before, margins, hexcell{});
        QCOMPARE(int(after.texts().size()),
                 int(before.texts().size()) - gone - (title_stays ? 0 : 1));
        QCOMPARE(overTheirHexes(before, after), QString());
        for (const MapText& t : after.texts()) {
            const MapText* was = findText(before, t.words);
            QVERIFY(was);
            // Moved by whole columns and rows, turned and styled as before.
            QCOMPARE(t.position - was->position,
                     QPointF(margins.left * kColumnPitch, margins.top * kRowPitch));
            QCOMPARE(t.angle, was->angle);
            QCOMPARE(t.style, was->style);
        }
        QCOMPARE(margins_remove_content(before, margins, hexcell{}),
                 gone > 0 || !title_stays || margins.left < 0 || margins.right < 0 ||
                     margins.top < 0 || margins.bottom < 0);
    }

    // A resize is one step of the history: undo brings the texts back where they were.
    void resizeUndoesTheTexts() {
        MapDocument doc;
        open(doc, textMap());
        const HexMap before = doc.map();
        const MapMargins m{-2, 0, -1, 0};
        doc.push(new MapReplaceCommand(doc, QStringLiteral("Resize Map"),
                                       resized_map(doc.map(), m, hexcell{}), m.left, m.top),
                 {});
        QVERIFY(doc.map().texts().size() < before.texts().size());
        doc.undo();
        QCOMPARE(doc.map().texts(), before.texts());
    }

    // Texts off the clipboard that name cells outside the block or far offsets are
    // left out, and the rest still arrive.
    void clipboardTextsOutsideTheBlockAreLeftOut() {
        HexSelection sel(10, 8);
        sel.addRect(QRect(2, 2, 2, 2));
        HexBlock block = copy_block(textMap(), sel);
        QCOMPARE(block.texts.size(), std::size_t(4));
        QByteArray text = block_to_text(block);
        const QByteArray far = "1,1,5000,0,0,16,0,0,#000000,1,#ffffff,C,F,far\r\n";
        const QByteArray outside = "2,0,0,0,0,16,0,0,#000000,1,#ffffff,C,F,outside\r\n";
        const QByteArray junk = "1,junk\r\n";
        text.replace("[END]", far + outside + junk + "[END]");
        MapDocument doc;
        open(doc, numberedMap(10, 8));
        const std::optional<HexBlock> read = block_from_text(text, doc.tiles());
        QVERIFY(read);
        QCOMPARE(read->texts.size(), std::size_t(5)); // the far one is read, not placed
        const std::vector<MapText> placed = placed_block_texts(doc.map(), *read, {4, 4});
        QCOMPARE(placed.size(), std::size_t(4));
    }
};

QTEST_GUILESS_MAIN(TestBlockTexts)
#include "test_blocktexts.moc"
