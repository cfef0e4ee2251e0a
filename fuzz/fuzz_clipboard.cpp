// SPDX-License-Identifier: MIT
// The reader of copied hexes on the clipboard, with their texts: whatever it reads, every
// cell and text lies inside the block, and writing the block and reading it again gives
// the same block.
#include "fuzzsupport.h"

#include "edit/hexclipboard.h"
#include "model/maptext.h"

#include <QByteArray>

using namespace qor;

namespace {

/// Clipboard texts past this are not read (a block of 255 by 255 hexes is 32 MB, but a
/// short one reaches every line of the reader).
constexpr std::size_t kMaxInput = 256 * 1024;
/// Blocks are written and read again up to this many cells.
constexpr int kMaxRoundTripCells = 256;

/// A tileset of 3 grounds, 7 features, 2 zones and 2 road sets: what it lacks is left out.
Tileset small_tileset() {
    Tileset t;
    t.groundsets.resize(3);
    t.featuresets.resize(7);
    t.zonesets.resize(2);
    t.roadsets.resize(2);
    return t;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > kMaxInput)
        return -1;
    static const Tileset tiles = small_tileset();
    const QByteArray text(reinterpret_cast<const char*>(data), qsizetype(size));
    int dropped = 0;
    const std::optional<HexBlock> block = block_from_text(text, tiles, &dropped);
    if (!block)
        return 0;
    const std::size_t cells = std::size_t(block->columns) * std::size_t(block->rows);
    QOR_FUZZ_CHECK(block->cells.size() == cells && block->present.size() == cells,
                   QStringLiteral("%1 by %2").arg(block->columns).arg(block->rows));
    QOR_FUZZ_CHECK(dropped >= 0, QString());
    for (const BlockText& t : block->texts) {
        QOR_FUZZ_CHECK(t.column >= 0 && t.column < block->columns && t.row >= 0 &&
                           t.row < block->rows,
                       t.text.words.left(40));
        QOR_FUZZ_CHECK(!t.text.words.isEmpty() && t.text.words.size() <= kMaxTextLength, QString());
    }
    if (int(cells) > kMaxRoundTripCells)
        return 0;
    const QByteArray written = block_to_text(*block);
    const std::optional<HexBlock> again = block_from_text(written, tiles);
    QOR_FUZZ_CHECK(again.has_value(), QString::fromLatin1(written.left(200)));
    QOR_FUZZ_CHECK(*again == *block, QStringLiteral("%1 texts").arg(block->texts.size()));
    QOR_FUZZ_CHECK(block_to_text(*again) == written, QString());
    return 0;
}
