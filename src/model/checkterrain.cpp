// SPDX-License-Identifier: MIT
#include "model/checkterrain.h"

#include "tileset/tileset.h"

#include <algorithm>

namespace qor {

namespace {

bool named(const QString& name, std::initializer_list<const char*> names) {
    return std::any_of(names.begin(), names.end(), [&](const char* n) {
        return name.compare(QLatin1StringView(n), Qt::CaseInsensitive) == 0;
    });
}

} // namespace

int CheckTerrain::step_limit(int g, int h) const {
    const int a = ground(g).max_step >= 0 ? ground(g).max_step : max_step;
    const int b = ground(h).max_step >= 0 ? ground(h).max_step : max_step;
    return std::min(a, b);
}

CheckTerrain CheckTerrain::by_name(const Tileset& tiles) {
    CheckTerrain t;
    for (const groundset& g : tiles.groundsets) {
        Ground role;
        // Ground 2 is the water picture of every tileset.
        role.water = t.grounds.size() == 2 || named(g.name, {"Water", "Deep Water"});
        role.wet = named(g.name, {"Swamp"});
        role.passable = !role.water;
        t.grounds.push_back(role);
    }
    for (const featureset& f : tiles.featuresets) {
        Feature role;
        role.building = named(f.name, {"Light Building", "Medium Building", "Heavy Building",
                                       "Reinforced Building", "Fortification"});
        t.features.push_back(role);
    }
    for (const zoneset& z : tiles.zonesets)
        t.zones.push_back({named(z.name, {"Blue Setup Area", "Red Setup Area"})});
    for (const roadset& r : tiles.roadsets)
        t.roads.push_back({named(r.name, {"River", "Stream"})});
    for (const hexsideset& e : tiles.hexsidesets) {
        Hexside role;
        if (named(e.name, {"Cliff"}))
            role = {HexsideRole::Cliff, false};
        else if (named(e.name, {"Crest"}))
            role.role = HexsideRole::Crest;
        else if (named(e.name, {"Bridge"}))
            role.role = HexsideRole::Bridge;
        else if (named(e.name, {"Ford"}))
            role.role = HexsideRole::Ford;
        else if (named(e.name, {"River"}))
            role = {HexsideRole::River, false};
        else if (named(e.name, {"Stream"}))
            role.role = HexsideRole::River;
        t.hexsides.push_back(role);
    }
    return t;
}

} // namespace qor
