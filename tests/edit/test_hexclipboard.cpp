// SPDX-License-Identifier: MIT
#include "edit/hexclipboard.h"
#include "support/edittileset.h"
#include "support/linkcheck.h"

#include <QTest>

using namespace qor;
using namespace qor::test;

namespace {

/// A block copied from the linked fixture map: rect of columns and rows, less `hole`.
HexBlock copiedBlock(const QRect& rect, const QRect& hole) {
    const HexMap map = linkedMap(12, 10);
    HexSelection sel(12, 10);
    // The hole is cut after the rect is added. In the other order the rect would select those
    // hexes again.
    sel.addRect(rect);
    sel.removeRect(hole);
    return copy_block(map, sel);
}

/// A tileset with every set a hex can name.
Tileset fullTileset() {
    // A ground count of 256 covers ground bytes 0 to 255, so the round trip's ground 255 is kept
    // rather than dropped.
    return makeEditTileset(256, kNoFeature, kRoadSets, kZoneFlags);
}

} // namespace

class TestHexClipboard : public QObject {
    Q_OBJECT

private slots:
    // Text and back gives the same block, byte for byte, parity and holes included.
    void roundTrip_data() {
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<QRect>("hole");
        QTest::newRow("one hex, odd") << QRect(3, 3, 1, 1) << QRect();
        QTest::newRow("one hex, even") << QRect(4, 3, 1, 1) << QRect();
        QTest::newRow("odd first column with roads and a river") << QRect(1, 2, 6, 5) << QRect();
        QTest::newRow("even first column with a hole") << QRect(2, 1, 5, 6) << QRect(3, 3, 2, 2);
        // The rect spans columns 5 to 12 and rows 5 to 10. The hole takes rows 5 and 6 of columns
        // 5 to 7, so the first column starts lower but still holds hexes.
        QTest::newRow("ragged edge") << QRect(5, 5, 8, 6) << QRect(5, 5, 3, 2);
        QTest::newRow("whole map") << QRect(1, 1, 12, 10) << QRect();
    }
    void roundTrip() {
        QFETCH(QRect, rect);
        QFETCH(QRect, hole);
        HexBlock b = copiedBlock(rect, hole);
        // Every kind of byte at its extremes, in a present hex.
        for (std::size_t k = 0; k < b.cells.size(); ++k)
            if (b.present[k]) {
                b.cells[k].level = 255;
                b.cells[k].ground = 255;
                b.cells[k].feature = kNoFeature;
                // The last zone flag, and side 6 of road set 10 counted from zero: a flag lost or
                // shifted at the end of the record shows up here.
                b.cells[k].zone[10] = true;
                b.cells[k].road_side[9][5] = true;
                break;
            }
        // Starts at -1 so that the final check for 0 also proves the count was written.
        int dropped = -1;
        const std::optional<HexBlock> back =
            block_from_text(block_to_text(b), fullTileset(), &dropped);
        // QVERIFY returns from the test on failure, so an empty result is not dereferenced below.
        QVERIFY(back);
        QCOMPARE(*back, b);
        QCOMPARE(dropped, 0);
    }

    // The text itself: the header lines, then the map file's lines of each hex.
    void textOfOneHex() {
        HexBlock b;
        b.columns = 1;
        b.rows = 2;
        b.first_column_even = true;
        b.cells.resize(2);
        b.present = {false, true};
        b.cells[1].level = 101;
        b.cells[1].ground = 2;
        b.cells[1].level_tag = true;
        b.cells[1].feature = 7;
        // Zone 0 goes into the header's line of base zones, while zones 1 to 10 are written among
        // the hex's own lines.
        b.cells[1].zone[0] = true;
        b.cells[1].zone[1] = true;
        b.cells[1].road(1, 3) = true;
        const QByteArray text = block_to_text(b);
        QByteArray hex;
        // Builds the lines expected for one hex: level, ground, tag and feature, then for k from 1
        // to 10 a zone flag and the six side flags of road set k. That is 4 + 10 * 7 = 74 lines.
        auto block = [&](int level, int ground, bool tag, int feature, bool zone1, bool road13) {
            hex += QByteArray::number(level) + "\r\n" + QByteArray::number(ground) + "\r\n";
            hex += tag ? "TRUE\r\n" : "FALSE\r\n";
            hex += QByteArray::number(feature) + "\r\n";
            for (int k = 1; k <= 10; ++k) {
                hex += k == 1 && zone1 ? "TRUE\r\n" : "FALSE\r\n";
                for (int s = 1; s <= 6; ++s)
                    hex += k == 1 && s == 3 && road13 ? "TRUE\r\n" : "FALSE\r\n";
            }
        };
        // The absent hex still has its 74 lines, with default values; the presence line alone
        // marks it as missing.
        block(0, 0, false, 0, false, false);
        block(101, 2, true, 7, true, true);
        // The first 01 is presence and the second is zone 0, one digit per hex. The sizes after
        // QOR_3 are columns, then rows.
        QCOMPARE(text, "QOR_HEXES\r\nEVEN\r\n01\r\n01\r\nQOR_3\r\n1\r\n2\r\n\r\n" + hex);
        QCOMPARE(text.count('\n'), 8 + 2 * 74);
    }

    // Sets the tileset lacks are left out as loading leaves them out, and counted once
    // per set however many hexes name it.
    void tilesetFiltering_data() {
        // These are counts, not highest numbers. Grounds, features and zones start at 0, so 6
        // grounds are 0 to 5; road sets start at 1, so 7 sets are 1 to 7.
        QTest::addColumn<int>("grounds");
        QTest::addColumn<int>("features");
        QTest::addColumn<int>("roads");
        QTest::addColumn<int>("zones");
        QTest::addColumn<int>("dropped");
        // The block: ground 3 in two hexes and 5 in one, feature 2 and 4, zone 6 in two
        // hexes, road set 7 and 3 in one hex each.
        QTest::newRow("tileset has everything") << 6 << 5 << 7 << 7 << 0;
        QTest::newRow("no ground 5") << 5 << 5 << 7 << 7 << 1;
        // Ground 3 is named by two hexes and ground 5 by one, yet the count is 2, not 3.
        QTest::newRow("no ground 3 or 5") << 3 << 5 << 7 << 7 << 2;
        QTest::newRow("no feature 4") << 6 << 4 << 7 << 7 << 1;
        QTest::newRow("no features at all") << 6 << 0 << 7 << 7 << 2;
        QTest::newRow("no road set 7") << 6 << 5 << 6 << 7 << 1;
        // Road set 1, also used by the block, stays; 3 and 7 go.
        QTest::newRow("two road sets only") << 6 << 5 << 2 << 7 << 2;
        QTest::newRow("no zone 6") << 6 << 5 << 7 << 6 << 1;
        // Grounds 3 and 5, features 2 and 4, road sets 1, 3 and 7, and zone 6 make 8.
        QTest::newRow("bare tileset") << 1 << 0 << 0 << 1 << 8;
    }
    void tilesetFiltering() {
        QFETCH(int, grounds);
        QFETCH(int, features);
        QFETCH(int, roads);
        QFETCH(int, zones);
        QFETCH(int, dropped);
        HexBlock b;
        b.columns = 2;
        b.rows = 2;
        b.cells.resize(4);
        b.present = {true, true, true, true};
        for (hexcell& h : b.cells) {
            h.feature = kNoFeature;
            h.zone[0] = true;
        }
        b.cells[0].ground = 3;
        b.cells[1].ground = 3;
        b.cells[2].ground = 5;
        b.cells[0].feature = 2;
        b.cells[3].feature = 4;
        b.cells[1].zone[6] = true;
        b.cells[2].zone[6] = true;
        b.cells[0].road(7, 4) = true;
        b.cells[1].road(3, 1) = true;
        b.cells[1].road(1, 2) = true;

        const Tileset tiles = makeEditTileset(grounds, features, roads, zones);
        int count = -1;
        const std::optional<HexBlock> back = block_from_text(block_to_text(b), tiles, &count);
        QVERIFY(back);
        QCOMPARE(count, dropped);
        for (std::size_t k = 0; k < 4; ++k) {
            const hexcell& was = b.cells[k];
            const hexcell& is = back->cells[k];
            // A missing ground falls back to 0, a missing feature to kNoFeature.
            QCOMPARE(int(is.ground), was.ground < grounds ? was.ground : 0);
            QCOMPARE(int(is.feature), was.feature < features ? was.feature : int(kNoFeature));
            QCOMPARE(is.zone[0], true);
            QCOMPARE(is.zone[6], was.zone[6] && 6 < zones);
            // Going through the sets and sides in full also catches a flag that turns up where
            // none was set.
            for (int r = 1; r <= kRoadSets; ++r)
                for (int s = 1; s <= kSides; ++s)
                    QCOMPARE(is.road(r, s), was.road(r, s) && r <= roads);
            QCOMPARE(is.level, was.level);
        }
    }

    // Hexsides travel after the cells as a map file's section, on the block's own grid:
    // an EVEN block's first column is column 2 there. Sets the tileset lacks are kept.
    void hexsidesTravel() {
        HexMap map = linkedMap(12, 10);
        map.hexsides().set({4, 3}, 1, 2);
        map.hexsides().set({4, 3}, 5, 200); // towards a hex left out of the selection
        map.hexsides().set({5, 3}, 4, 7);   // not an edge of the selected hex
        HexSelection sel(12, 10);
        sel.addRect(QRect(4, 3, 1, 1));
        const HexBlock b = copy_block(map, sel);
        const QByteArray text = block_to_text(b);
        QVERIFY(text.endsWith("\r\n[HEXSIDES]\r\n2,1,1,2\r\n2,1,5,200\r\n[END]\r\n"));
        const std::optional<HexBlock> back =
            block_from_text(text, makeEditTileset(256, kNoFeature, kRoadSets, kZoneFlags, 3));
        QVERIFY(back);
        QCOMPARE(*back, b);
        QCOMPARE(back->hexside(0, 0, 5), std::uint8_t(200));
        QCOMPARE(back->hexsides.count(), 2);

        // A larger block with holes, both parities: the same block back.
        for (const QRect& rect : {QRect(2, 2, 5, 4), QRect(3, 2, 4, 5)}) {
            HexMap m = linkedMap(12, 10);
            int n = 0;
            for (int c = 1; c <= 12; ++c)
                for (int r = 1; r <= 10; ++r)
                    for (int s = 1; s <= 6; ++s)
                        if ((c * 7 + r * 3 + s) % 4 == 0)
                            m.hexsides().set({c, r}, s, std::uint8_t(n++ % 9));
            HexSelection holed(12, 10);
            holed.addRect(rect);
            holed.removeRect(QRect(rect.left() + 1, rect.top() + 1, 2, 1));
            const HexBlock block = copy_block(m, holed);
            QVERIFY(block.hexsides.count() > 10);
            const std::optional<HexBlock> read =
                block_from_text(block_to_text(block), fullTileset());
            QVERIFY(read);
            QCOMPARE(*read, block);
        }
    }

    // Bad hexside lines are left out and the rest of the block reads; so are hexsides on
    // edges of no hex of the block.
    void badHexsideLinesAreLeftOut() {
        HexSelection sel(12, 10);
        sel.addRect(QRect(3, 3, 2, 2));
        sel.removeRect(QRect(3, 3, 1, 1));
        const HexBlock b = copy_block(linkedMap(12, 10), sel);
        const QByteArray text = block_to_text(b) +
                                "[HEXSIDES]\r\n1,2,1,4\r\nwall\r\n9,9,1,3\r\n1,1,1,5\r\n2,2,3,6\r\n"
                                "[END]\r\n[LATER]\r\nx\r\n[END]\r\n";
        const std::optional<HexBlock> back = block_from_text(text, fullTileset());
        QVERIFY(back);
        QCOMPARE(back->cells, b.cells);
        // Cell 0, 0 is a hole: only the edges of the other three hexes are kept.
        QCOMPARE(back->hexside(0, 1, 1), std::uint8_t(4));
        QCOMPARE(back->hexside(1, 1, 3), std::uint8_t(6));
        QCOMPARE(back->hexsides.count(), 2);
    }

    // Texts that are not a block, or are cut short, give nothing.
    void rejectsBadText_data() {
        QTest::addColumn<QByteArray>("text");
        // The replacements below rely on this block being 2 by 2 and starting in an odd column. A
        // pattern that no longer matches leaves the text valid, and its row then fails.
        const QByteArray good = block_to_text(copiedBlock(QRect(1, 1, 2, 2), QRect()));
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("a map file") << good.mid(good.indexOf("QOR_3"));
        QTest::newRow("plain words") << QByteArray("hello\nworld\n");
        QTest::newRow("no parity") << QByteArray(good).replace("ODD\r\n", "SIDEWAYS\r\n");
        QTest::newRow("presence too short")
            << QByteArray(good).replace("\r\n1111\r\n", "\r\n111\r\n");
        QTest::newRow("base zones too long")
            << QByteArray(good).replace("\r\n1111\r\n0000\r\n", "\r\n1111\r\n00000\r\n");
        QTest::newRow("base zone not 0 or 1")
            << QByteArray(good).replace("\r\n1111\r\n0000\r\n", "\r\n1111\r\n0-00\r\n");
        QTest::newRow("presence not 0 or 1")
            << QByteArray(good).replace("\r\n1111\r\n", "\r\n11x1\r\n");
        // A flag line takes 6 or 7 bytes, so this removes just the last few lines of the last hex
        // and leaves the header whole.
        QTest::newRow("cut short") << good.left(good.size() - 40);
        QTest::newRow("header only") << good.left(good.indexOf("QOR_3"));
        // No columns means no hexes, so the empty presence and base zone lines have the right
        // length and the column count itself must be refused.
        QTest::newRow("no columns")
            << QByteArray("QOR_HEXES\r\nODD\r\n\r\n\r\nQOR_3\r\n0\r\n3\r\n\r\n");
        // With 0 rows the hex count is again 0, which leaves the width as the reason to refuse.
        QTest::newRow("300 columns")
            << QByteArray("QOR_HEXES\r\nODD\r\n\r\n\r\nQOR_3\r\n300\r\n0\r\n\r\n");
        // The word is inserted before the first level, so it is read where that number belongs.
        QTest::newRow("letters for a level") << QByteArray(good).replace(
            "QOR_3\r\n2\r\n2\r\n\r\n", "QOR_3\r\n2\r\n2\r\n\r\nhigh\r\n");
    }
    void rejectsBadText() {
        QFETCH(QByteArray, text);
        int dropped = -1;
        // The full tileset keeps missing sets out of the matter: the text alone decides.
        QVERIFY(!block_from_text(text, fullTileset(), &dropped));
    }
};

// Runs without a GUI application, so no display is needed. The moc include below is required
// because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestHexClipboard)
#include "test_hexclipboard.moc"
