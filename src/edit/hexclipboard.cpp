// SPDX-License-Identifier: MIT
#include "edit/hexclipboard.h"

#include "model/mapfile.h"
#include "model/mapsections.h"

#include <QByteArrayView>

#include <set>
#include <utility>

namespace qor {

namespace {

constexpr char kEven[] = "EVEN";
constexpr char kOdd[] = "ODD";

/// Set counts that let every value of the text through, so that leaving out what the
/// tileset lacks is done (and counted per set) here.
MapSetCounts everything() {
    // Nothing is dropped by the reader itself, so filter_cell() sees the numbers as they stood in
    // the text and can note each one it leaves out.
    return {256, kNoFeature, kZoneFlags, kRoadSets};
}

/// Cuts the next line (without its line end) off the front of `rest`.
std::optional<QByteArrayView> take_line(QByteArrayView& rest) {
    const qsizetype end = rest.indexOf('\n');
    // Text without a closing line feed is no line: `rest` stays as it was, so later calls fail too
    // and a header cut off midway is refused.
    if (end < 0)
        return std::nullopt;
    QByteArrayView line = rest.first(end);
    rest = rest.sliced(end + 1);
    if (line.endsWith('\r'))
        line.chop(1);
    return line;
}

/// Leaves out what the tileset lacks, noting each set left out as (kind, number).
void filter_cell(hexcell& h, const Tileset& tiles, std::set<std::pair<int, int>>& dropped) {
    // Grounds count from 0, so with 10 grounds number 9 stays and 10 becomes ground 0.
    if (h.ground >= tiles.ground_count()) {
        dropped.insert({0, h.ground});
        h.ground = 0;
    }
    // kNoFeature is tested first because it marks an empty hex; without that test it could be
    // counted as a missing feature.
    if (h.feature != kNoFeature && h.feature >= tiles.feature_count()) {
        dropped.insert({1, h.feature});
        h.feature = kNoFeature;
    }
    // Starts at 1 because flag 0 is the base zone, which is kept whatever the tileset has. A zone
    // count of 3 keeps flags 1 and 2 and clears those from 3 on.
    for (int k = 1; k < kZoneFlags; ++k)
        if (h.zone[k] && k >= tiles.zone_count()) {
            dropped.insert({2, k});
            h.zone[k] = false;
        }
    // Road sets count from 1, so a tileset with 2 of them loses sets from 3 on. A set found on
    // several sides or hexes is still one entry in `dropped`.
    for (int r = tiles.road_count() + 1; r <= kRoadSets; ++r)
        for (int s = 1; s <= kSides; ++s)
            if (h.road(r, s)) {
                dropped.insert({3, r});
                h.road(r, s) = false;
            }
}

} // namespace

QByteArray block_to_text(const HexBlock& block) {
    QByteArray out;
    out += kHexBlockMagic;
    out += "\r\n";
    out += block.first_column_even ? kEven : kOdd;
    out += "\r\n";
    for (bool p : block.present)
        out += p ? '1' : '0';
    out += "\r\n";
    // The map file's hex lines leave out the base zone; it gets a line of its own.
    for (const hexcell& h : block.cells)
        out += h.zone[0] ? '1' : '0';
    out += "\r\n";
    HexMap cells(std::uint8_t(block.columns), std::uint8_t(block.rows));
    for (int i = 0; i < block.columns; ++i)
        for (int j = 0; j < block.rows; ++j)
            cells.at(i + 1, j + 1) = block.at(i, j);
    out += serialize_map(cells, QString());
    // The hexsides as a map file's section, of the block's grid of hexsides: laid out as
    // a map whose columns have the block's parity (HexBlock::hexsides).
    if (!block.hexsides.empty()) {
        HexMap frame(std::uint8_t(block.hexsides.map_width()),
                     std::uint8_t(block.hexsides.map_height()));
        frame.hexsides() = block.hexsides;
        out += map_sections_text(frame);
    }
    if (!block.texts.empty()) {
        HexMap holder;
        holder.kept_sections().push_back(block_texts_section(block.texts));
        out += map_sections_text(holder);
    }
    return out;
}

std::optional<HexBlock> block_from_text(const QByteArray& text, const Tileset& tiles,
                                        int* dropped_sets) {
    QByteArrayView rest(text);
    const auto magic = take_line(rest);
    const auto parity = take_line(rest);
    const auto presence = take_line(rest);
    const auto base_zone = take_line(rest);
    if (!magic || *magic != QByteArrayView(kHexBlockMagic) || !parity || !presence || !base_zone)
        return std::nullopt;
    if (*parity != QByteArrayView(kEven) && *parity != QByteArrayView(kOdd))
        return std::nullopt;
    // The sections after the cells are read apart: the hexsides lie on the block's own
    // grid, not on that of a map of the block's size.
    QByteArrayView sections;
    qsizetype first_section_line = 0;
    if (const qsizetype at = rest.indexOf("\n["); at >= 0) {
        sections = rest.sliced(at + 1);
        first_section_line = 5 + rest.first(at + 1).count('\n');
        rest = rest.first(at + 1);
    }
    const MapReadResult read = parse_map(rest, everything(), QString());
    const MapLoadWarnings& w = read.warnings;
    if (!read.ok() || w.cut || w.width_wrapped || w.height_wrapped || read.file.map.empty())
        return std::nullopt;

    HexBlock block;
    block.columns = read.file.map.map_width();
    block.rows = read.file.map.map_height();
    block.first_column_even = *parity == QByteArrayView(kEven);
    const qsizetype cells = qsizetype(block.columns) * block.rows;
    if (presence->size() != cells || base_zone->size() != cells)
        return std::nullopt;
    std::set<std::pair<int, int>> dropped;
    for (int i = 0; i < block.columns; ++i)
        for (int j = 0; j < block.rows; ++j) {
            const char p = (*presence)[qsizetype(i) * block.rows + j];
            const char z = (*base_zone)[qsizetype(i) * block.rows + j];
            if ((p != '0' && p != '1') || (z != '0' && z != '1'))
                return std::nullopt;
            hexcell cell = read.file.map.at(i + 1, j + 1);
            cell.zone[0] = z == '1';
            if (p == '1')
                filter_cell(cell, tiles, dropped);
            block.cells.push_back(cell);
            block.present.push_back(p == '1');
        }
    if (!sections.isEmpty()) {
        // Hexsides the tileset lacks are kept, as a map file's are; only edges of the
        // block's hexes are taken.
        HexMap frame(std::uint8_t(block.frame_columns()), std::uint8_t(block.rows));
        MapLoadWarnings ignored;
        read_map_sections(sections, int(first_section_line), kMaxHexsideSets, frame, ignored);
        for (int i = 0; i < block.columns; ++i)
            for (int j = 0; j < block.rows; ++j)
                for (int s = 1; block.has(i, j) && s <= kSides; ++s)
                    if (const std::uint8_t set = frame.hexsides().at(block.frame_hex(i, j), s);
                        set != kNoHexside)
                        block.setHexside(i, j, s, set);
        block.texts = read_block_texts(frame.kept_sections(), block.columns, block.rows);
    }
    if (dropped_sets)
        *dropped_sets = int(dropped.size());
    return block;
}

} // namespace qor
