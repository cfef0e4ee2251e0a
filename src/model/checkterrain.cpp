// SPDX-License-Identifier: MIT
#include "model/checkterrain.h"

#include "tileset/tileset.h"

#include <algorithm>

namespace qor {

namespace {

// Works out what each set of a tileset means to the map checks. by_name() gives every set a first
// role from its display name, and of() then overlays the roles the tileset's terrain file states
// and adds that file's rules. Both rely on position: entry k of each list describes set k of the
// tileset.
bool named(const QString& name, std::initializer_list<const char*> names) {
    return std::any_of(names.begin(), names.end(), [&](const char* n) {
        return name.compare(QLatin1StringView(n), Qt::CaseInsensitive) == 0;
    });
}

Severity severity_of(RuleSeverity s) {
    switch (s) {
    case RuleSeverity::Error:
        return Severity::Error;
    case RuleSeverity::Warning:
        return Severity::Warning;
    case RuleSeverity::Note:
        break;
    }
    return Severity::Note;
}

// Only a stated value replaces the role: an explicit false overrides a true from the name, while
// an absent value leaves it alone.
template <typename T> void take(T& role, const std::optional<T>& given) {
    if (given)
        role = *given;
}

} // namespace

// A ground without a limit of its own (-1) uses max_step first, so -1 never reaches the minimum.
// With a default of 2, a ground allowing 4 beside one without a limit still gives 2; beside
// another allowing 4 it gives 4.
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
        // Derived from the name-based water role only; of() overlays water and passable
        // separately, without working this out again.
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
        // River and Stream share the River role but differ in passage: a stream keeps the default
        // of passable, a river does not.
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
        // Appended even when no name matched; skipping a set would shift the roles of all sets
        // after it.
        t.hexsides.push_back(role);
    }
    return t;
}

CheckTerrain CheckTerrain::of(const Tileset& tiles) {
    // The lists already have one entry per set, so the loops below only change entries and never
    // add any.
    CheckTerrain t = by_name(tiles);
    const TilesetTerrain& file = tiles.terrain;
    for (std::size_t k = 0; k < t.grounds.size(); ++k) {
        const SetRoles& r = file.ground(int(k)).roles;
        take(t.grounds[k].water, r.water);
        take(t.grounds[k].wet, r.wet);
        take(t.grounds[k].passable, r.passable);
        take(t.grounds[k].max_step, r.step);
    }
    for (std::size_t k = 0; k < t.features.size(); ++k) {
        const SetRoles& r = file.feature(int(k)).roles;
        take(t.features[k].building, r.building);
        take(t.features[k].passable, r.passable);
    }
    for (std::size_t k = 0; k < t.zones.size(); ++k)
        take(t.zones[k].setup, file.zone(int(k)).roles.setup);
    for (std::size_t k = 0; k < t.roads.size(); ++k)
        take(t.roads[k].river, file.road(int(k)).roles.river);
    for (std::size_t k = 0; k < t.hexsides.size(); ++k) {
        const SetRoles& r = file.hexside(int(k)).roles;
        take(t.hexsides[k].role, r.role);
        take(t.hexsides[k].passable, r.passable);
    }
    // by_name() adds no rules, so the result holds just those of the file, in its order.
    for (const TerrainRule& rule : file.rules)
        t.rules.push_back({rule.features, rule.grounds, severity_of(rule.severity), rule.message});
    return t;
}

} // namespace qor
