// SPDX-License-Identifier: MIT
#include "view/terrainkey.h"

#include "model/hexcell.h"
#include "model/neighbourcells.h"
#include "tileset/tilesetrecords.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <set>

namespace qor {

namespace {

/// Ground set 2 is the tileset's water picture.
constexpr int kWaterGround = 2;
/// Cells are at least this wide; the room is shared out among as many as fit.
constexpr double kMinCellWidth = 46.0;
// Height kept free for the heading: the layout counts it in the key's height and the painting
// starts the grid below it.
constexpr double kHeadingHeight = 8.0;
/// Cells shrink to this share of their size before entries are left out.
constexpr double kSmallestCell = 0.6;

/// Letters `size` units high: a sans face at ten times the size, drawn at a tenth of
/// the scale (fonts take whole pixel sizes).
void draw_words(QPainter& painter, const QString& text, QPointF baseline, double size,
                const QColor& colour, double max_width) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    // Size 3.2 becomes a 32 pixel font. The lower bound is there because a pixel size must be
    // above 0.
    font.setPixelSize(std::max(1, int(std::lround(size * 10))));
    const QFontMetricsF metrics(font);
    // The metrics are those of the tenfold font, so the width allowed is multiplied by ten too.
    // Longer text ends in an ellipsis.
    const QString shown = metrics.elidedText(text, Qt::ElideRight, max_width * 10);
    painter.save();
    painter.setFont(font);
    painter.setPen(colour);
    // Moving before scaling keeps the baseline in the caller's units; the other way round it would
    // shrink to a tenth.
    painter.translate(baseline);
    painter.scale(0.1, 0.1);
    painter.drawText(QPointF(0, 0), shown);
    painter.restore();
}

/// The 65 by 57 preview part of an icon.
QImage preview(const QImage& icon) {
    // A null picture is passed on as null, and paint_terrain_key then draws just the empty box.
    if (icon.isNull())
        return {};
    // Bounded by the icon's own size, since copying beyond an image's edge adds blank pixels.
    return icon.copy(0, 0, std::min(icon.width(), kIconWidth),
                     std::min(icon.height(), kIconHeight));
}

/// `layer` through `mask` over `target` (all the same size): (target AND mask) OR layer.
void stack(QImage& target, const QImage& layer, const QImage& mask) {
    // A layer or mask of another size, an empty one included, leaves the target as it is. The
    // loops below also count on equal sizes, as they read all three images by the target's width
    // and height.
    if (layer.size() != target.size() || mask.size() != target.size())
        return;
    // Both become 32 bits a pixel so that rows can be read as QRgb; the target must already be in
    // such a format, as hill_picture makes it. White in the mask keeps the target's pixel, black
    // clears it for the layer's.
    const QImage l = layer.convertToFormat(QImage::Format_RGB32);
    const QImage m = mask.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < target.height(); ++y) {
        auto* t = reinterpret_cast<QRgb*>(target.scanLine(y));
        const auto* a = reinterpret_cast<const QRgb*>(l.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(m.constScanLine(y));
        for (int x = 0; x < target.width(); ++x)
            t[x] = (t[x] & b[x]) | a[x];
    }
}

/// A hill set shown as the map shows it: the first ground with the set's edges on every
/// side of the hex.
QImage hill_picture(const Tileset& tiles, const zoneset& hills) {
    QImage out(kHexPictureWidth, kHexPictureHeight, QImage::Format_RGB32);
    out.fill(Qt::white);
    if (!tiles.groundsets.empty())
        stack(out, tiles.groundsets.front().sprite, tiles.ground_mask);
    for (int side = 1; side <= kSides; ++side)
        stack(out, hills.sprite(side, 1), hills.mask(side, 1));
    return out;
}

/// The sets of each kind the map shows, as the picture of every hex stacks them.
struct UsedSets {
    std::set<int> grounds, features, hills, zones, roads, hexsides;
};

UsedSets used_sets(const MapScene& s) {
    UsedSets used;
    const Tileset& t = s.tiles;
    // Bounded by the zone sets the tileset has and by the flags a hex carries, so that neither
    // array is read past its end.
    const int zones = std::min(t.zone_count(), kZoneFlags);
    for (int col = 1; col <= s.map_width(); ++col) {
        for (int row = 1; row <= s.map_height(); ++row) {
            const hexcell& h = s.map.at(col, row);
            // Stored levels are offset by kLevelZero, so the water level is shifted the same way.
            // A hex exactly at the water level is still dry.
            const bool wet = int(h.level) < s.look.water_level + int(kLevelZero);
            int ground = h.ground;
            int hills = 0;
            for (int k = 0; k < zones; ++k) {
                const zoneset& zone = t.zonesets[std::size_t(k)];
                if (!h.zone[k])
                    continue;
                // Index 0 means the zone brings no ground of its own. Of several zones on a hex
                // the last one with an index wins.
                if (zone.ground_index != 0)
                    ground = zone.ground_index;
                // Zone 0 may replace the ground, but it neither changes the hill set nor gets an
                // entry of its own.
                if (k >= 1 && zone.hills_index != 0)
                    hills = zone.hills_index;
                if (k >= 1)
                    used.zones.insert(k);
            }
            // Comes after the zone loop because water replaces whatever ground was found there. A
            // zone's own water picture goes before the general one, again with the last zone
            // winning.
            if (wet) {
                ground = kWaterGround;
                for (int k = 0; k < zones; ++k)
                    if (h.zone[k] && t.zonesets[std::size_t(k)].water_index != 0)
                        ground = t.zonesets[std::size_t(k)].water_index;
            }
            used.grounds.insert(ground);
            const NeighbourCells nb = check_Sides(s.map, col, row);
            // The hill set counts only if some neighbour lies lower, so a level map lists no
            // hills. Sides count from 1, as do the places in nb.
            for (int side = 1; side <= kSides; ++side)
                if (h.level > nb[std::size_t(side)].level)
                    used.hills.insert(hills);
            if (h.feature != kNoFeature && (!wet || s.look.underwater_features))
                used.features.insert(h.feature);
            if (!wet || s.look.underwater_roads)
                for (int r = 1; r <= kRoadSets; ++r)
                    for (int side = 1; side <= kSides; ++side)
                        if (h.road(r, side))
                            used.roads.insert(r);
        }
    }
    // Hexsides are listed for the map as a whole, so the water level has no bearing on them.
    for (const HexsideEntry& e : s.map.hexsides().entries())
        used.hexsides.insert(e.set);
    return used;
}

} // namespace

std::vector<KeyEntry> terrain_key_entries(const MapScene& s) {
    const UsedSets used = used_sets(s);
    const Tileset& t = s.tiles;
    std::vector<KeyEntry> out;
    // Each kind's sets that the tileset has, below `count`.
    const auto add = [&](const std::set<int>& sets, int count, auto entry) {
        // The numbers come from the map and may exceed what the tileset has. This check comes
        // before the entry is made, so the functions below can index their lists directly. A
        // std::set runs in ascending order, which gives the order of the tileset's list.
        for (const int i : sets)
            if (i >= 0 && i < count)
                out.push_back(entry(i));
    };
    add(used.grounds, t.ground_count(), [&](int i) {
        const groundset& g = t.groundsets[std::size_t(i)];
        return KeyEntry{QStringLiteral("Ground"), g.name, preview(g.icon)};
    });
    add(used.features, t.feature_count(), [&](int i) {
        const featureset& f = t.featuresets[std::size_t(i)];
        return KeyEntry{QStringLiteral("Feature"), f.name, preview(f.icon)};
    });
    add(used.hills, t.hill_count(), [&](int i) {
        const zoneset& h = t.hillsets[std::size_t(i)];
        return KeyEntry{QStringLiteral("Hill"), h.name, hill_picture(t, h)};
    });
    add(used.zones, std::min(t.zone_count(), kZoneFlags), [&](int i) {
        const zoneset& z = t.zonesets[std::size_t(i)];
        return KeyEntry{QStringLiteral("Zone"), z.name, preview(z.icon)};
    });
    // Road sets count from 1.
    add(used.roads, std::min(t.road_count(), kRoadSets) + 1, [&](int r) {
        // With 3 road sets the count passed is 4, which admits 1 to 3, and set 3 is found at place
        // 2.
        const roadset& road = t.roadsets[std::size_t(r - 1)];
        return KeyEntry{QStringLiteral("Road"), road.name, preview(road.icon)};
    });
    add(used.hexsides, t.hexside_count(), [&](int i) {
        const hexsideset& h = t.hexsidesets[std::size_t(i)];
        return KeyEntry{QStringLiteral("Hexside"), h.name, preview(h.icon)};
    });
    return out;
}

KeyLayout terrain_key_layout(int count, double width, double max_height) {
    KeyLayout layout;
    // A width of 200 holds 4 columns, each then 50 wide. A room narrower than one cell still gets
    // one column, as wide as the room.
    layout.columns = std::max(1, int(width / kMinCellWidth));
    layout.cell_width = width / layout.columns;
    // Rounded up, so 10 entries in 4 columns take 3 rows; no entries take none, and the key is
    // then its heading alone.
    const int rows = (count + layout.columns - 1) / layout.columns;
    const double room = std::max(0.0, max_height - kHeadingHeight);
    double cell = kKeyCellHeight;
    // Rows share the room evenly until the smallest size is reached: 3 rows in 30 get 10 each, but
    // 10 rows in 50 get 7.2 and not 5.
    if (rows > 0 && rows * cell > room)
        cell = std::max(kKeyCellHeight * kSmallestCell, room / rows);
    // Dividing the room by a cell that was itself worked out from it can land just under a whole
    // number; the tiny amount added below keeps that row from being lost.
    layout.cell_height = cell;
    // Entries that do not fit leave room for a last line that counts them.
    int fitting_rows = std::min(rows, int(room / cell + 1e-9));
    // In the case of 10 rows in 50, 6 rows of 7.2 fit; the sixth goes to the counting line and 5
    // show entries.
    if (fitting_rows < rows)
        fitting_rows = std::max(0, fitting_rows - 1);
    layout.rows = fitting_rows;
    layout.shown = std::min(count, fitting_rows * layout.columns);
    layout.height =
        kHeadingHeight + (layout.shown < count ? fitting_rows + 1 : fitting_rows) * cell;
    return layout;
}

KeyPlaces place_terrain_key(int count, const QRectF& room, QSizeF map_size) {
    constexpr double kBelowShare = 0.45, kGap = 4;
    // The scale at which the map fits a rectangle, by its tighter axis. An empty map or rectangle
    // gives 0, which never beats another placing.
    const auto fit = [&](const QRectF& r) {
        if (map_size.isEmpty() || r.width() <= 0 || r.height() <= 0)
            return 0.0;
        return std::min(r.width() / map_size.width(), r.height() / map_size.height());
    };
    const double below =
        terrain_key_layout(count, room.width(), room.height() * kBelowShare).height;
    KeyPlaces best{QRectF(room.left(), room.top(), room.width(), room.height() - below - kGap),
                   QRectF(room.left(), room.bottom() - below, room.width(), below)};
    // The key below is the starting point, and one beside must beat it. In a room of 280 by 190
    // with 8 entries, a map of 200 by 200 scales to 0.77 above the key but to 0.95 next to a
    // single column, so the key goes beside it.
    double best_fit = fit(best.map);
    for (int columns = 1; columns <= 4; ++columns) {
        const double width = columns * kMinCellWidth;
        // More columns are only wider, so once one width leaves no room for the map the rest need
        // no trying.
        if (width + kGap >= room.width())
            break;
        const KeyLayout beside = terrain_key_layout(count, width, room.height());
        // A key beside the map has to show every entry, while the one below may leave some to its
        // counting line.
        if (beside.shown < count)
            continue;
        const KeyPlaces places{
            QRectF(room.left(), room.top(), room.width() - width - kGap, room.height()),
            QRectF(room.right() - width, room.top(), width, beside.height)};
        // Strictly larger, so a tie keeps the key below, or the fewer columns.
        if (fit(places.map) > best_fit) {
            best = places;
            best_fit = fit(places.map);
        }
    }
    return best;
}

void paint_terrain_key(QPainter& painter, const std::vector<KeyEntry>& entries,
                       const QRectF& room) {
    // A key rectangle from place_terrain_key is exactly as high as its layout, so working the
    // layout out again here gives the same grid.
    const KeyLayout layout = terrain_key_layout(int(entries.size()), room.width(), room.height());
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Asks devices such as PDF not to compress the pictures with loss.
    painter.setRenderHint(QPainter::LosslessImageRendering);
    draw_words(painter, QStringLiteral("Terrain key"), room.topLeft() + QPointF(0, 5), 4.5,
               Qt::black, room.width());
    const double cell = layout.cell_height;
    // The remaining 15 % is the gap to the next row. A full cell of 12 gives a box 10.2 high and,
    // for icons of 65 by 57, about 11.6 wide.
    const double picture_height = cell * 0.85;
    const double picture_width = picture_height * kIconWidth / kIconHeight;
    for (int n = 0; n < layout.shown; ++n) {
        const KeyEntry& e = entries[std::size_t(n)];
        // Reading order from 0: with 4 columns, entry 5 stands in column 1 of row 1.
        const QPointF corner =
            room.topLeft() + QPointF((n % layout.columns) * layout.cell_width,
                                     kHeadingHeight + (n / layout.columns) * cell);
        const QRectF picture(corner, QSizeF(picture_width, picture_height));
        if (!e.picture.isNull()) {
            // Each picture keeps its own proportions inside the cell's picture box.
            const QSizeF fitted =
                QSizeF(e.picture.size()).scaled(picture.size(), Qt::KeepAspectRatio);
            painter.drawImage(QRectF(picture.topLeft(), fitted), e.picture);
        }
        painter.setPen(QPen(QColor(120, 120, 120), 0.15));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(picture);
        const double text_x = picture.right() + 2;
        // Leaves 2 units between picture and text and 2 before the next cell; draw_words shortens
        // names that are longer.
        const double text_width = layout.cell_width - picture_width - 4;
        // Text shrinks with the cell, from 3 at full size, but not below 2, where the smallest
        // cell would ask for 1.8.
        const double size = std::clamp(cell * 0.25, 2.0, 3.2);
        draw_words(painter, e.name, QPointF(text_x, corner.y() + picture_height * 0.45), size,
                   Qt::black, text_width);
        draw_words(painter, e.kind,
                   QPointF(text_x, corner.y() + picture_height * 0.45 + size * 1.3), size * 0.8,
                   QColor(90, 90, 90), text_width);
    }
    // Uses the row that terrain_key_layout held back, right below the last row of entries.
    if (layout.shown < int(entries.size()))
        draw_words(painter, QStringLiteral("and %1 more").arg(int(entries.size()) - layout.shown),
                   room.topLeft() + QPointF(0, kHeadingHeight + layout.rows * cell + cell / 2), 3,
                   Qt::black, room.width());
    painter.restore();
}

} // namespace qor
