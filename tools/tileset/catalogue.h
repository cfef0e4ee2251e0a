// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

/// The sets of the default tileset, in the order of the information file. List
/// positions matter: ground 2 is the water, features 0 to 6 are the tool box's rubble,
/// woods and buildings, zone 0 is the base zone and zone 1 the paved area, road 0 the
/// river and road 1 the road; the hexside sets keep the order the editor documents.
namespace art {

enum class Ground { Grass, Rough, Water, DeepWater, Sand, Swamp, Snow, Pavement, Ice, Fields };
enum class Feature {
    Rubble,
    LightWoods,
    HeavyWoods,
    LightBuilding,
    MediumBuilding,
    HeavyBuilding,
    ReinforcedBuilding,
    Fortification,
    Orchard
};
enum class Edge { Slope, Cliff, Kerb, BlueArea, RedArea, Minefield };
enum class Road { River, Road, Track, Railway, Stream };
enum class Hexside { Wall, Hedge, Bocage, Fence, Cliff, Crest, Stream, River, Bridge, Ford };

struct GroundSet {
    Ground kind;
    const char* base;
    const char* name;
};
struct FeatureSet {
    Feature kind;
    const char* base;
    const char* name;
};
struct HillSet {
    Edge kind;
    const char* base;
    const char* name;
};
struct ZoneSet {
    const char* sheet; ///< base name of the edge sheets, "-" for none
    Edge edge;         ///< the edge style when there are sheets
    const char* name;
    const char* icon; ///< base name of the icon and tool bar pictures
    int ground_index;
    int water_index;
    int hills_index;
    bool default_on;
};
struct RoadSet {
    Road kind;
    const char* base;
    const char* name;
};

struct HexsideSet {
    Hexside kind;
    const char* base;
    const char* name;
    bool low; ///< has lower-side sheets, base + "_low"
};

const std::vector<GroundSet>& ground_sets();
const std::vector<FeatureSet>& feature_sets();
const std::vector<HillSet>& hill_sets();
const std::vector<ZoneSet>& zone_sets();
const std::vector<RoadSet>& road_sets();
const std::vector<HexsideSet>& hexside_sets();

} // namespace art
