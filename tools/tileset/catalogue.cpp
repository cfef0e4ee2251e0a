// SPDX-License-Identifier: MIT
#include "catalogue.h"

namespace art {

// Every table in this file is a function-local static: it is built on the first call, and later
// calls return a reference to the same vector, which stays valid until the program's statics are
// destroyed. Callers may therefore keep references to rows or use positions as indices.
const std::vector<GroundSet>& ground_sets() {
    // Zones point into this list by position, so a row inserted in the middle shifts their grounds
    // without a compile error: a new row before Snow would turn the Winter zone's ground 6 into
    // that row.
    static const std::vector<GroundSet> sets = {
        {Ground::Grass, "grass", "Clear"}, {Ground::Rough, "rough", "Rough"},
        {Ground::Water, "water", "Water"}, {Ground::DeepWater, "deepwater", "Deep Water"},
        {Ground::Sand, "sand", "Sand"},    {Ground::Swamp, "swamp", "Swamp"},
        {Ground::Snow, "snow", "Snow"},    {Ground::Pavement, "pavement", "Pavement"},
        {Ground::Ice, "ice", "Ice"},       {Ground::Fields, "fields", "Fields"},
    };
    return sets;
}

const std::vector<FeatureSet>& feature_sets() {
    // Rows 0 to 6 have fixed positions, so a new feature belongs after them.
    static const std::vector<FeatureSet> sets = {
        {Feature::Rubble, "rubble", "Rubble"},
        {Feature::LightWoods, "lightwoods", "Light Woods"},
        {Feature::HeavyWoods, "heavywoods", "Heavy Woods"},
        {Feature::LightBuilding, "lightbldg", "Light Building"},
        {Feature::MediumBuilding, "mediumbldg", "Medium Building"},
        {Feature::HeavyBuilding, "heavybldg", "Heavy Building"},
        {Feature::ReinforcedBuilding, "reinforced", "Reinforced Building"},
        {Feature::Fortification, "fort", "Fortification"},
        {Feature::Orchard, "orchard", "Orchard"},
    };
    return sets;
}

const std::vector<HillSet>& hill_sets() {
    // Zones choose between these rows by index: Rocky Heights has hills 1, Rock Cliff, and the
    // other zones have 0, Slope.
    static const std::vector<HillSet> sets = {
        {Edge::Slope, "slope", "Slope"},
        {Edge::Cliff, "cliff", "Rock Cliff"},
    };
    return sets;
}

// Winter, for example, has ground 6, water 8 and hills 0: Snow, Ice and Slope. Where the sheet is
// "-", Edge::Kerb only fills the field; Paved Area is the one zone whose Kerb counts.
const std::vector<ZoneSet>& zone_sets() {
    // Indices refer to ground_sets() and hill_sets() above.
    static const std::vector<ZoneSet> sets = {
        {"-", Edge::Kerb, "Base Zone", "basezone", 0, 0, 0, true},
        {"paved", Edge::Kerb, "Paved Area", "paved", 7, 0, 0, false},
        {"-", Edge::Kerb, "Deep Lake", "deeplake", 0, 3, 0, false},
        {"-", Edge::Kerb, "Rocky Heights", "rocky", 0, 0, 1, false},
        {"-", Edge::Kerb, "Winter", "winter", 6, 8, 0, false},
        {"bluearea", Edge::BlueArea, "Blue Setup Area", "bluearea", 0, 0, 0, false},
        {"redarea", Edge::RedArea, "Red Setup Area", "redarea", 0, 0, 0, false},
        {"minefield", Edge::Minefield, "Minefield", "minefield", 0, 0, 0, false},
    };
    return sets;
}

const std::vector<RoadSet>& road_sets() {
    // These base names share one namespace with the hexside sheets, so a new name must differ from
    // those too.
    static const std::vector<RoadSet> sets = {
        {Road::River, "river", "River"},      {Road::Road, "road", "Road"},
        {Road::Track, "track", "Dirt Track"}, {Road::Railway, "railway", "Railway"},
        {Road::Stream, "stream", "Stream"},
    };
    return sets;
}

// "river" is a road sheet as well, hence "sideriver". Only the cliff sets low, which adds sheets
// under "sidecliff_low".
const std::vector<HexsideSet>& hexside_sets() {
    // "cliff" and "stream" are taken by the hill and road sheets of those names.
    static const std::vector<HexsideSet> sets = {
        {Hexside::Wall, "wall", "Stone Wall", false},
        {Hexside::Hedge, "hedge", "Hedge", false},
        {Hexside::Bocage, "bocage", "Bocage", false},
        {Hexside::Fence, "fence", "Wooden Fence", false},
        {Hexside::Cliff, "sidecliff", "Cliff", true},
        {Hexside::Crest, "crest", "Crest", false},
        {Hexside::Stream, "sidestream", "Stream", false},
        {Hexside::River, "sideriver", "River", false},
        {Hexside::Bridge, "bridge", "Bridge", false},
        {Hexside::Ford, "ford", "Ford", false},
    };
    return sets;
}

} // namespace art
