// SPDX-License-Identifier: MIT
// The clipboard reader: whatever text reads as a block of hexes, the block is whole (a
// cell and a presence flag for every place, hexsides only on edges of its hexes, on the
// grid of its parity, texts over its cells with words), its text reads back to the same
// block and gives the same bytes again, and pasting it onto a small map with hexsides
// keeps the map's hexsides on edges of the map.
#include "fuzzsupport.h"

#include "edit/hexblock.h"
#include "edit/hexclipboard.h"
#include "model/hexsidegeometry.h"

#include <QByteArray>

using namespace qor;

namespace {

/// Texts past this are not read: a block of 16 by 16 hexes is about 250 KB.
constexpr std::size_t kMaxInput = 256 * 1024;

/// A tileset of `count` sets of each kind (only the counts matter to the reader).
Tileset tileset_of(int grounds, int features, int zones, int roads, int hexsides) {
    Tileset t;
    t.groundsets.resize(std::size_t(grounds));
    t.featuresets.resize(std::size_t(features));
    t.zonesets.resize(std::size_t(zones));
    t.roadsets.resize(std::size_t(roads));
    t.hexsidesets.resize(std::size_t(hexsides));
    return t;
}

void check_block(const HexBlock& b) {
    const std::size_t places = std::size_t(b.columns) * std::size_t(b.rows);
    QOR_FUZZ_CHECK(b.cells.size() == places && b.present.size() == places, QString());
    QOR_FUZZ_CHECK(b.hexsides.empty() || (b.hexsides.map_width() == b.frame_columns() &&
                                          b.hexsides.map_height() == b.rows),
                   QString());
    int on_hexes = 0;
    for (const HexsideEntry& e : b.hexsides.entries()) {
        // Grid hex (c, r) is cell c - 1 - shift, r - 1; one of the edge's hexes is a
        // hex of the block.
        const HexEdge other = edge_across(e.edge);
        const bool mine = b.has(e.edge.hex.col - 1 - b.frame_shift(), e.edge.hex.row - 1) ||
                          b.has(other.hex.col - 1 - b.frame_shift(), other.hex.row - 1);
        QOR_FUZZ_CHECK(mine, QStringLiteral("a hexside off the block's hexes"));
        QOR_FUZZ_CHECK(e.set < kMaxHexsideSets, QString());
        ++on_hexes;
    }
    QOR_FUZZ_CHECK(on_hexes == b.hexsides.count(), QString());
    for (const BlockText& t : b.texts) {
        QOR_FUZZ_CHECK(t.column >= 0 && t.column < b.columns && t.row >= 0 && t.row < b.rows,
                       t.text.words.left(40));
        QOR_FUZZ_CHECK(!t.text.words.isEmpty() && t.text.words.size() <= kMaxTextLength, QString());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > kMaxInput)
        return -1;
    const QByteArray text(reinterpret_cast<const char*>(data), qsizetype(size));
    const Tileset tilesets[] = {tileset_of(256, 255, 11, 10, 255), tileset_of(3, 7, 2, 2, 2)};
    for (const Tileset& tiles : tilesets) {
        int dropped = -1;
        const std::optional<HexBlock> block = block_from_text(text, tiles, &dropped);
        if (!block)
            continue;
        QOR_FUZZ_CHECK(dropped >= 0, QString());
        check_block(*block);
        const QByteArray again = block_to_text(*block);
        const std::optional<HexBlock> back = block_from_text(again, tiles);
        QOR_FUZZ_CHECK(back && *back == *block, QStringLiteral("the text does not read back"));
        QOR_FUZZ_CHECK(block_to_text(*back) == again, QStringLiteral("the text changed"));

        // Pasted at a place of its parity on a small map with a hexside on every edge.
        if (block->columns > 16 || block->rows > 16)
            continue;
        HexMap map(8, 8);
        for (int c = 1; c <= 8; ++c)
            for (int r = 1; r <= 8; ++r)
                for (int s = 1; s <= 6; ++s)
                    map.hexsides().set({c, r}, s, 7);
        const HexCoord at{block->first_column_even ? 2 : 1, 1};
        paste_block(map, *block, at);
        QOR_FUZZ_CHECK(int(map.hexsides().entries().size()) == map.hexsides().count(), QString());
        // Every edge of the map is still there, and an edge no hex of the block reaches
        // keeps its set.
        for (int c = 1; c <= 8; ++c)
            for (int r = 1; r <= 8; ++r)
                for (int s = 1; s <= 6; ++s) {
                    const HexEdge e{{c, r}, s};
                    const HexEdge o = edge_across(e);
                    const bool reached = block->has(c - at.col, r - at.row) ||
                                         block->has(o.hex.col - at.col, o.hex.row - at.row);
                    QOR_FUZZ_CHECK(reached || map.hexsides().at({c, r}, s) == 7,
                                   QStringLiteral("an edge beyond the block changed"));
                }
    }
    return 0;
}
