// SPDX-License-Identifier: MIT
#include "preview.h"

#include "model/neighbourcells.h"

#include <QPainter>

namespace sample {

namespace {

// Draws a map into one image hex by hex, down each column in turn, every layer painting over the
// ones before it. Place carries the shared image and the hex's top left corner, and its paint()
// does the masked copying for all layers but the level tag, which uses QPainter. For each hex,
// ground() must run before zone_edges(), because it sets the zone number from which edges are
// drawn. The neighbouring cells are fetched once and serve both zone and hill edges.
struct Place {
    QImage& target;
    int left;
    int top;

    // target = (target AND mask) OR picture, clipped to the target.
    void paint(const QImage& picture, const QImage& mask) const {
        if (picture.isNull() || mask.isNull())
            return;
        for (int y = 0; y < 51; ++y) {
            const int ty = top + y;
            if (ty < 0 || ty >= target.height())
                continue;
            // The casts need 32-bit pixels in all three images. Only the target is range checked,
            // so picture and mask must be at least 59 by 51.
            auto* dst = reinterpret_cast<QRgb*>(target.scanLine(ty));
            const auto* pic = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
            const auto* msk = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
            for (int x = 0; x < 59; ++x)
                if (left + x >= 0 && left + x < target.width())
                    dst[left + x] = (dst[left + x] & msk[x]) | pic[x];
        }
    }
};

// Picks the edge piece by whether the sides before and after have the edge too: both 1, only next
// 2, only previous 3, neither 4.
int variant(bool prev, bool next) {
    return prev ? (next ? 1 : 3) : (next ? 2 : 4);
}

void ground(const Place& at, const qor::hexcell& h, const qor::Tileset& t, int& e) {
    int g = h.ground;
    // Lowest zone whose edges zone_edges() may draw here. The last set zone with its own ground
    // decides both g and e: if zones 2 and 5 qualify, e is 5 and edges of zones 2 to 4 are
    // skipped.
    e = 1;
    for (int k = 0; k < t.zone_count(); ++k)
        if (t.zonesets[k].ground_index && h.zone[k]) {
            g = t.zonesets[k].ground_index;
            e = k;
        }
    // Under water the ground chosen above is replaced, but e keeps its value.
    if (h.level < qor::kLevelZero) {
        g = 2;
        for (int k = 0; k < t.zone_count(); ++k)
            if (t.zonesets[k].water_index && h.zone[k])
                g = t.zonesets[k].water_index;
    }
    if (g < t.ground_count())
        at.paint(t.groundsets[g].sprite, t.ground_mask);
}

void zone_edges(const Place& at, const qor::hexcell& h, const qor::NeighbourCells& n,
                const qor::Tileset& t, int e) {
    for (int s = 1; s <= 6; ++s)
        for (int j = e; j < t.zone_count(); ++j) {
            if (!n[s].zone[j] || h.zone[j] || !t.zonesets[j].has_pieces())
                continue;
            // With s from 1 to 6 this reads n[0] to n[7], so the neighbours must also answer at
            // both ends beyond the six sides.
            const int v = variant(n[s - 1].zone[j], n[s + 1].zone[j]);
            at.paint(t.zonesets[j].sprite(s, v), t.zonesets[j].mask(s, v));
        }
}

void hill_edges(const Place& at, const qor::hexcell& h, const qor::NeighbourCells& n,
                const qor::Tileset& t) {
    int set = 0;
    for (int k = 1; k < t.zone_count(); ++k)
        if (t.zonesets[k].hills_index && h.zone[k])
            set = t.zonesets[k].hills_index;
    if (set >= t.hill_count())
        return;
    const qor::zoneset& hills = t.hillsets[set];
    for (int s = 1; s <= 6; ++s) {
        // Only the higher hex draws the slope, so a border between levels 2 and 1 is drawn once
        // and equal levels get none.
        if (h.level <= n[s].level)
            continue;
        const int v = variant(h.level > n[s - 1].level, h.level > n[s + 1].level);
        at.paint(hills.sprite(s, v), hills.mask(s, v));
    }
}

void roads_and_feature(const Place& at, const qor::hexcell& h, const qor::Tileset& t) {
    if (h.level < qor::kLevelZero)
        return;
    for (int r = 1; r <= std::min(10, t.road_count()); ++r)
        for (int s = 1; s <= 6; ++s)
            if (h.road(r, s)) {
                // Set numbers start at 1 but roadsets at 0. Piece 7 follows each side piece, so a
                // hex without sides in this set never gets it.
                at.paint(t.roadsets[r - 1].sprite(s), t.roadsets[r - 1].mask(s));
                at.paint(t.roadsets[r - 1].sprite(7), t.roadsets[r - 1].mask(7));
            }
    if (h.feature < t.feature_count())
        at.paint(t.featuresets[h.feature].sprite, t.featuresets[h.feature].mask);
}

void level_tag(const Place& at, const qor::hexcell& h) {
    if (!h.level_tag)
        return;
    QPainter p(&at.target);
    QFont f(QStringLiteral("DejaVu Serif"));
    f.setPixelSize(10);
    p.setFont(f);
    const QString text = QString::number(int(h.level) - qor::kLevelZero);
    p.setPen(Qt::black);
    p.drawText(at.left + 28, at.top + 37 + 9, text);
    p.setPen(Qt::white);
    p.drawText(at.left + 26, at.top + 35 + 9, text);
}

} // namespace

QImage render_preview(const qor::HexMap& map, const qor::Tileset& tiles) {
    // The last column fits exactly: with 15 columns its left edge is 14 * 44 + 8 = 624, and 624 +
    // 59 = 683 = 15 * 44 + 23.
    const int w = map.map_width() * 44 + 23;
    const int h = map.map_height() * 51 + 42;
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    for (int c = 1; c <= map.map_width(); ++c)
        for (int r = 1; r <= map.map_height(); ++r) {
            const Place at{img, (c - 1) * 44 + 8, (r - 1) * 51 + 8 + (c % 2 ? 0 : 26)};
            const qor::hexcell& cell = map.at(c, r);
            int e = 1;
            ground(at, cell, tiles, e);
            const qor::NeighbourCells n = qor::check_Sides(map, c, r);
            zone_edges(at, cell, n, tiles, e);
            hill_edges(at, cell, n, tiles);
            roads_and_feature(at, cell, tiles);
            level_tag(at, cell);
        }
    return img;
}

} // namespace sample
