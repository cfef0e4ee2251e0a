// SPDX-License-Identifier: MIT
#include "infofile.h"

#include "catalogue.h"

namespace art {

namespace {

// Builds the tileset's information text in memory from the catalogue's sets, each line ending in
// CR LF. Ground, feature, hill, road and hexside sets go through records(), which needs only a
// base and a name from each set and ends the group with a blank line, even when it is empty. Zones
// carry more fields and are written out separately, between hills and roads.
void line(QByteArray& out, const QByteArray& text) {
    out += text;
    out += "\r\n";
}

template <typename Set>
void records(QByteArray& out, const char* header, const std::vector<Set>& sets) {
    for (const Set& set : sets) {
        line(out, header);
        line(out, set.base);
        line(out, set.name);
    }
    line(out, "");
}

} // namespace

QByteArray information_file() {
    QByteArray out;
    line(out, "# Default tileset of the Skarnhold Map Editor, drawn by make_default_tileset.");
    // These index notes are fixed text, not derived from the catalogue, so reordering its sets
    // means changing them too.
    line(out, "# Ground 2 is the water. Features 0 to 6 are the tool box's rubble, woods and");
    line(out, "# buildings. Zone 0 is the base zone, zone 1 the paved area of the Concrete tool.");
    line(out, "# Road 0 is the river, road 1 the road.");
    line(out, "");
    records(out, "[GROUND]", ground_sets());
    records(out, "[FEATURE]", feature_sets());
    records(out, "[HILL]", hill_sets());
    line(out, "# Zones: edge sheets, name, icon, ground index, water index, hills index, default");
    for (const ZoneSet& z : zone_sets()) {
        // The values follow the order announced in the comment line above the zones.
        line(out, "[ZONE]");
        line(out, z.sheet);
        line(out, z.name);
        line(out, z.icon);
        line(out, QByteArray::number(z.ground_index));
        line(out, QByteArray::number(z.water_index));
        line(out, QByteArray::number(z.hills_index));
        line(out, z.default_on ? "1" : "0");
    }
    line(out, "");
    records(out, "[ROAD]", road_sets());
    line(out, "# Hexsides: edge sheets (and lower-side sheets named with _low), name");
    records(out, "[HEXSIDE]", hexside_sets());
    return out;
}

} // namespace art
