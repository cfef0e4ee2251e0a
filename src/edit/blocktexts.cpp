// SPDX-License-Identifier: MIT
#include "edit/blocktexts.h"

#include "edit/hexblock.h"
#include "model/decimalfield.h"
#include "model/hexgeometry.h"
#include "model/textrecord.h"

#include <QRectF>

namespace qor {

namespace {

// Carries texts along with a block of hexes through copying, turning, placing and the clipboard.
// Copying ties each text to a cell of the block and turns its position into an offset from that
// hex's centre; turning changes cell and offset together; placing adds the offset to the centre of
// the hex the cell lands on, which gives a map position again. The section writer and reader share
// one line form, so a change to either needs the same change in the other.
TextAlign other_end(TextAlign a) {
    switch (a) {
    case TextAlign::Left:
        return TextAlign::Right;
    case TextAlign::Right:
        return TextAlign::Left;
    case TextAlign::Centre:
        break;
    }
    return TextAlign::Centre;
}

} // namespace

bool text_over_selection(const HexMap& map, const HexSelection& selection, const MapText& text) {
    // An anchor with no hex under it gives no value and counts as outside the selection.
    const std::optional<HexCoord> hex =
        hex_under_point(text.position, map.map_width(), map.map_height());
    return hex && selection.contains(*hex);
}

std::vector<BlockText> copy_block_texts(const HexMap& map, const HexSelection& selection,
                                        HexCoord top_left) {
    std::vector<BlockText> out;
    for (const MapText& text : map.texts()) {
        const std::optional<HexCoord> hex =
            hex_under_point(text.position, map.map_width(), map.map_height());
        if (!hex || !selection.contains(*hex))
            continue;
        // The cell is counted from the block's corner: with top_left at column 5, a text over
        // column 7 gets column 2. The copied text still holds its map position until the next line
        // replaces it with the offset.
        BlockText b{hex->col - top_left.col, hex->row - top_left.row, text};
        b.text.position = text.position - hex_centre(hex->col, hex->row);
        out.push_back(std::move(b));
    }
    return out;
}

std::vector<BlockText> turned_block_texts(const HexBlock& block, BlockTransform t) {
    // Cells are 0-based, so in a block of 4 columns last_i is 3 and column 1 changes places with
    // column 2. The cells of the hexes are turned by the same sums in hexblock.cpp, and the two
    // must agree.
    const int last_i = block.columns - 1, last_j = block.rows - 1;
    std::vector<BlockText> out = block.texts;
    for (BlockText& b : out) {
        QPointF& d = b.text.position;
        switch (t) {
        case BlockTransform::Rotate180:
            // The assignment copies the text unchanged, and `d` still refers to b.text.position
            // afterwards, so the next line negates the right offset.
            b = {last_i - b.column, last_j - b.row, b.text};
            d = -d;
            b.text.style.align = other_end(b.text.style.align);
            break;
        case BlockTransform::MirrorLeftRight:
            b.column = last_i - b.column;
            d.setX(-d.x());
            b.text.angle = normal_angle(-b.text.angle);
            b.text.style.align = other_end(b.text.style.align);
            break;
        // Left and right stay where they are in this mirror, so the alignment is kept, unlike in
        // the other two cases.
        case BlockTransform::MirrorTopBottom:
            b.row = last_j - b.row;
            d.setY(-d.y());
            b.text.angle = normal_angle(-b.text.angle);
            break;
        }
        // -0 is written as "-0": keep plain zeros.
        d = QPointF(d.x() + 0.0, d.y() + 0.0);
    }
    return out;
}

std::vector<MapText> placed_block_texts(const HexMap& map, const HexBlock& block,
                                        HexCoord top_left) {
    std::vector<MapText> out;
    for (const BlockText& b : block.texts) {
        const HexCoord hex{top_left.col + b.column, top_left.row + b.row};
        if (!block.has(b.column, b.row) || !map.contains(hex))
            continue;
        MapText text = b.text;
        // Snapping comes before the picture test, so the position tested is the one the map would
        // get.
        text.position = snap_text_position(hex_centre(hex.col, hex.row) + b.text.position);
        if (point_on_map_picture(text.position, map.map_width(), map.map_height()))
            out.push_back(std::move(text));
    }
    return out;
}

MapSection block_texts_section(const std::vector<BlockText>& texts) {
    MapSection section{kBlockTextsSection, {}};
    for (const BlockText& b : texts)
        section.lines.push_back(QByteArray::number(b.column) + ',' + QByteArray::number(b.row) +
                                ',' + text_record(b.text));
    return section;
}

std::vector<BlockText> read_block_texts(const std::vector<MapSection>& sections, int columns,
                                        int rows) {
    std::vector<BlockText> out;
    for (const MapSection& section : sections) {
        if (section.name != kBlockTextsSection)
            continue;
        for (const QByteArray& line : section.lines) {
            // Only the first two commas split the line; the rest goes whole to read_text_record(),
            // whatever commas it holds. In "12,3,..." first is 2 and second is 4, so the row is
            // the one character from index 3.
            const qsizetype first = line.indexOf(',');
            const qsizetype second = first < 0 ? -1 : line.indexOf(',', first + 1);
            if (second < 0)
                continue;
            const std::optional<int> column = decimal_field(QByteArrayView(line).first(first), 3);
            const std::optional<int> row =
                decimal_field(QByteArrayView(line).sliced(first + 1, second - first - 1), 3);
            // The cell must lie inside the block: with 4 columns, column 3 is kept and 4 is
            // dropped.
            if (!column || !row || *column >= columns || *row >= rows)
                continue;
            std::variant<MapText, QString> text =
                read_text_record(QByteArrayView(line).sliced(second + 1));
            // A record that cannot be read yields a QString instead of a text, and just that line
            // is skipped.
            if (auto* t = std::get_if<MapText>(&text))
                out.push_back({*column, *row, std::move(*t)});
        }
    }
    return out;
}

} // namespace qor
