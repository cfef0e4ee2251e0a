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

/// The hexside sets of the default tileset, by display name. A rail fence hides
/// nothing; cliffs and crests stand as high as the hex above them; water and its
/// crossings lie below the ground.
struct HexsideHeight {
    const char* name;
    const char* height;
};
constexpr HexsideHeight kHexsides[] = {
    {"Stone Wall", "0.5"}, {"Hedge", "1"},     {"Bocage", "1.5"}, {"Wooden Fence", "0"},
    {"Cliff", "crest"},    {"Crest", "crest"}, {"Stream", "0"},   {"River", "0"},
    {"Bridge", "0"},       {"Ford", "0"},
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
    line(out, "");
    line(out, "[GROUND]");
    for (const GroundSet& g : ground_sets())
        line(out, QByteArray(g.name) + ": height = 0");
    line(out, "");
    line(out, "[FEATURE]");
    for (const FeatureSet& f : feature_sets())
        line(out, QByteArray(f.name) + ": height = " + feature_height(f.kind));
    const QList<QByteArray> hexsides = hexside_names();
    if (hexsides.isEmpty())
        return out;
    line(out, "");
    line(out, "[HEXSIDE]");
    for (const QByteArray& name : hexsides) {
        const HexsideHeight* height = nullptr;
        for (const HexsideHeight& h : kHexsides)
            if (name == h.name)
                height = &h;
        if (height)
            line(out, name + ": height = " + height->height);
        else
            errors << QStringLiteral(
                          "hexside set %1 has no height in tools/tileset/terrainfile.cpp")
                          .arg(QString::fromUtf8(name));
    }
    return out;
}

} // namespace art
