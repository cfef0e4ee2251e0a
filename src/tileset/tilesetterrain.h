// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace qor {

/// Heights are kept in hundredths of a level: 50 is half a level.
inline constexpr int kHeightUnit = 100;
/// The highest obstacle a set may have, in hundredths of a level (100 levels).
inline constexpr int kMaxSetHeight = 100 * kHeightUnit;

/// What the terrain file says about one set. A set it does not name keeps the defaults:
/// no obstacle above its hex's ground.
struct SetTerrain {
    /// The obstacle's height in hundredths of a level: for a ground or a feature above
    /// the hex's own level, for a hexside above the higher of the two hexes beside it.
    /// 0: nothing stands above the ground (a hexside of height 0 blocks nothing).
    int height = 0;
    /// A hexside that stands as high as the higher hex beside it ("height = crest"):
    /// a cliff or the brow of a hill.
    bool crest = false;

    friend bool operator==(const SetTerrain&, const SetTerrain&) = default;
};

/// The terrain of a tileset's sets, from its optional file "QORterrain.inf" beside
/// "QORtiles.inf": the lists hold one entry per loaded set of each kind, in list order.
/// A tileset without the file has all entries at their defaults, so only the levels of
/// the hexes stand in a line of sight.
struct TilesetTerrain {
    std::vector<SetTerrain> grounds;
    std::vector<SetTerrain> features;
    std::vector<SetTerrain> hexsides;
    /// The file was there and was read (with or without warnings).
    bool from_file = false;
    /// One line for each line of the file that was not taken, naming the line
    /// ("QORterrain.inf line 7: ...").
    QStringList warnings;

    /// The entry of set k; the defaults for a set the lists do not hold.
    const SetTerrain& ground(int k) const { return entry(grounds, k); }
    const SetTerrain& feature(int k) const { return entry(features, k); }
    const SetTerrain& hexside(int k) const { return entry(hexsides, k); }

private:
    static const SetTerrain& entry(const std::vector<SetTerrain>& list, int k) {
        static const SetTerrain none;
        return k >= 0 && std::size_t(k) < list.size() ? list[std::size_t(k)] : none;
    }
};

} // namespace qor
