// SPDX-License-Identifier: MIT
#include "model/sighttext.h"

#include "model/hexlabels.h"

#include <QStringList>

#include <cmath>

namespace qor {

namespace {

// Puts the answer for a sight line into words. sight_text() goes through the result's blocks once,
// gathering a place and a reason for each in the same order, and block_reason() joins the
// obstacle's name with the two heights. The names are looked up afresh in the map and tileset
// passed in, so these must still match the ones the result was made from.
QString hex_text(HexCoord hex) {
    return hex_number_text(hex.col, hex.row);
}

/// "Heavy Woods, top 3.0 above the line at 2.4".
QString block_reason(const SightBlock& block, const HexMap& map, const Tileset& tiles) {
    QString top = sight_height_text(block.top);
    QString line = sight_height_text(block.line);
    // A line just under the top must not read as level with it.
    if (!block.level_with && top == line) {
        // With a top of 300 and a line at 299.7 both read 3.0; three decimals give 3.000 and
        // 2.997.
        top = QString::number(block.top / double(kHeightUnit), 'f', 3);
        line = QString::number(block.line / double(kHeightUnit), 'f', 3);
    }
    return QStringLiteral("%1, top %2 %3 the line at %4")
        .arg(sight_block_name(block, map, tiles), top,
             block.level_with ? QStringLiteral("level with") : QStringLiteral("above"), line);
}

} // namespace

// Rounds to whole hundredths first, then shows a second decimal only when that digit is not 0: 240
// gives 2.4, 55 gives 0.55 and -100 gives -1.0.
QString sight_height_text(double hundredths) {
    const double levels = std::round(hundredths) / kHeightUnit;
    const long rounded = std::lround(hundredths);
    return QString::number(levels, 'f', rounded % 10 == 0 ? 1 : 2);
}

QString sight_block_name(const SightBlock& block, const HexMap& map, const Tileset& tiles) {
    if (block.kind == SightContact::Edge) {
        const HexCoord other = neighbour(block.hex.col, block.hex.row, block.side);
        // The block may name the edge from a cell off the map; the hexside is then read from the
        // hex across it, under the opposite side.
        const bool here = map.contains(block.hex);
        const std::uint8_t set = map.hexsides().at(here ? block.hex : other,
                                                   here ? block.side : opposite_side(block.side));
        if (set < tiles.hexside_count())
            return tiles.hexsidesets[set].name;
        return QStringLiteral("hexside");
    }
    if (!map.contains(block.hex))
        return QStringLiteral("ground");
    const hexcell& cell = map.at(block.hex);
    const int feature = cell.feature == kNoFeature ? 0 : tiles.terrain.feature(cell.feature).height;
    const int ground = tiles.terrain.ground(cell.ground).height;
    // On a tie the feature gives the name. A set number the tileset has no name for falls through
    // to the next choice.
    if (feature > 0 && feature >= ground && cell.feature < tiles.feature_count())
        return tiles.featuresets[cell.feature].name;
    if (ground > 0 && cell.ground < tiles.ground_count())
        return tiles.groundsets[cell.ground].name;
    return QStringLiteral("ground");
}

QString sight_block_place(const SightBlock& block) {
    if (block.kind == SightContact::Cell)
        return hex_text(block.hex);
    const HexCoord other = neighbour(block.hex.col, block.hex.row, block.side);
    return hex_text(block.hex) + u'/' + hex_text(other);
}

QString sight_text(const SightResult& result, const HexMap& map, const Tileset& tiles) {
    if (result.clear)
        return QStringLiteral("clear");
    QStringList places;
    QStringList reasons;
    for (const SightBlock& block : result.blocks) {
        places.append(sight_block_place(block));
        reasons.append(block_reason(block, map, tiles));
    }
    QString where;
    if (result.along_hexside)
        where = QStringLiteral("the line runs along it: ");
    else if (result.between)
        where = (result.blocks.size() > 1 ? QStringLiteral("on both sides where the line %1: ")
                                          : QStringLiteral("beside the line where it %1: "))
                    .arg(result.along ? QStringLiteral("runs along a hexside")
                                      : QStringLiteral("passes a corner"));
    // All three texts go in with one call, so a percent sign and digit inside a set's name is not
    // taken for a place marker.
    return QStringLiteral("blocked at %1 (%2%3)")
        .arg(places.join(QStringLiteral(" and ")), where, reasons.join(QStringLiteral("; ")));
}

} // namespace qor
