// SPDX-License-Identifier: MIT
#include "terrainfile.h"

#include "catalogue.h"
#include "infofile.h"

#include <QList>

namespace art {

namespace {

void line(QByteArray& out, const QByteArray& text) {
    out += text;
    out += "\r\n";
}

/// Heights in levels, as the file writes them.
const char* feature_height(Feature kind) {
    switch (kind) {
    case Feature::Rubble:
        return "0";
    case Feature::LightWoods:
        return "1";
    case Feature::HeavyWoods:
        return "2";
    case Feature::LightBuilding:
        return "1";
    case Feature::MediumBuilding:
        return "2";
    case Feature::HeavyBuilding:
    case Feature::ReinforcedBuilding:
        return "3";
    case Feature::Fortification:
        return "0";
    case Feature::Orchard:
        return "1";
    }
    return "0";
}

/// What the map checks take a ground for: water nobody crosses, the wet ground of a
/// swamp where streams rise and slopes stay gentle.
const char* ground_roles(Ground kind) {
    switch (kind) {
    case Ground::Water:
    case Ground::DeepWater:
        return ", water = yes, passable = no";
    case Ground::Swamp:
        return ", wet = yes, step = 1";
    default:
        return "";
    }
}

/// Roads lead to buildings and forts.
const char* feature_roles(Feature kind) {
    switch (kind) {
    case Feature::LightBuilding:
    case Feature::MediumBuilding:
    case Feature::HeavyBuilding:
    case Feature::ReinforcedBuilding:
    case Feature::Fortification:
        return ", building = yes";
    default:
        return "";
    }
}

/// The hexside sets of the default tileset, by display name. A rail fence hides
/// nothing; cliffs and crests stand as high as the hex above them; water and its
/// crossings lie below the ground. For the map checks: what each stands for, and the
/// cliff and the river nobody crosses.
struct HexsideHeight {
    const char* name;
    const char* height;
    const char* roles;
};
constexpr HexsideHeight kHexsides[] = {
    {"Stone Wall", "0.5", ""},
    {"Hedge", "1", ""},
    {"Bocage", "1.5", ""},
    {"Wooden Fence", "0", ""},
    {"Cliff", "crest", ", role = cliff, passable = no"},
    {"Crest", "crest", ", role = crest"},
    {"Stream", "0", ", role = river"},
    {"River", "0", ", role = river, passable = no"},
    {"Bridge", "0", ", role = bridge"},
    {"Ford", "0", ", role = ford"},
};

/// The display names of the hexside records of the information file, in its order.
QList<QByteArray> hexside_names() {
    QList<QByteArray> lines;
    for (const QByteArray& l : information_file().split('\n')) {
        const QByteArray line = l.endsWith('\r') ? l.chopped(1) : l;
        if (!line.isEmpty() && !line.startsWith('#'))
            lines.append(line);
    }
    QList<QByteArray> names;
    for (qsizetype i = 0; i + 2 < lines.size(); ++i)
        if (lines[i] == "[HEXSIDE]")
            names.append(lines[i + 2]);
    return names;
}

} // namespace

QByteArray terrain_file(QStringList& errors) {
    QByteArray out;
    line(out, "# Terrain of the default tileset: how high each set stands in a line of sight.");
    line(out, "# Heights are in levels. A ground or a feature stands that high above its hex's");
    line(out, "# level; a hexside that high above the higher of the two hexes beside it, and");
    line(out, "# \"crest\" exactly as high as the higher hex. A set not named here has height 0.");
    line(out, "# What the map checks take the sets for: water, wet ground, buildings, setup");
    line(out, "# areas, rivers, cliffs, crests and crossings, what cannot be passed, the steepest");
    line(out, "# step from a ground; and under [RULES] the features no ground of a list takes.");
    line(out, "");
    line(out, "[GROUND]");
    for (const GroundSet& g : ground_sets())
        line(out, QByteArray(g.name) + ": height = 0" + ground_roles(g.kind));
    line(out, "");
    line(out, "[FEATURE]");
    for (const FeatureSet& f : feature_sets())
        line(out,
             QByteArray(f.name) + ": height = " + feature_height(f.kind) + feature_roles(f.kind));
    line(out, "");
    line(out, "[ZONE]");
    for (const ZoneSet& z : zone_sets())
        if (QByteArray(z.sheet) != "-" && (z.edge == Edge::BlueArea || z.edge == Edge::RedArea))
            line(out, QByteArray(z.name) + ": setup = yes");
    line(out, "");
    line(out, "[ROAD]");
    for (const RoadSet& r : road_sets())
        if (r.kind == Road::River || r.kind == Road::Stream)
            line(out, QByteArray(r.name) + ": river = yes");
    const QList<QByteArray> hexsides = hexside_names();
    if (!hexsides.isEmpty()) {
        line(out, "");
        line(out, "[HEXSIDE]");
    }
    for (const QByteArray& name : hexsides) {
        const HexsideHeight* height = nullptr;
        for (const HexsideHeight& h : kHexsides)
            if (name == h.name)
                height = &h;
        if (height)
            line(out, name + ": height = " + height->height + height->roles);
        else
            errors << QStringLiteral(
                          "hexside set %1 has no height in tools/tileset/terrainfile.cpp")
                          .arg(QString::fromUtf8(name));
    }
    line(out, "");
    line(out, "[RULES]");
    line(out, "# FEATURES on GROUNDS: severity: why (error, warning or note)");
    line(out, "Orchard on Sand, Swamp, Snow, Ice: warning: orchards grow on dry, open ground");
    line(out, "Heavy Building, Reinforced Building, Fortification on Swamp, Ice: warning: the "
              "ground is too soft to build on");
    line(out, "Light Woods, Heavy Woods on Pavement, Ice: warning: woods do not grow there");
    return out;
}

} // namespace art
