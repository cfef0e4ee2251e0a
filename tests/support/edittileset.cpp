// SPDX-License-Identifier: MIT
#include "support/edittileset.h"

#include "model/hexcell.h"
#include "support/tilesetfixture.h"

#include <QString>

namespace qor::test {

// Builds small tilesets and maps in memory for the editing tests and turns road flags and hexes
// into text for failure messages. makeEditTileset fills its lists through makeSet, which colours
// each picture by editSetColour, so a test can call editSetColour again to learn what to expect.
// Maps start from blankMap, and roadFlags reads a map's roads back as one list that can be
// compared and printed whole.
QRgb editSetColour(TileMenu menu, int i, bool toolbar) {
    // Red tells the list, green the entry (up to 256), blue the kind of picture.
    const int kind = int(menu) + 1;
    // For entry 256 green wraps to 0 and the icon's blue rises from 100 to 101, which keeps it
    // apart from entry 0.
    return qRgb(kind * 50, i & 0xFF, toolbar ? 200 : 100 + (i >> 8));
}

namespace {

template <typename Set> Set makeSet(TileMenu menu, const char* name, int i) {
    Set set;
    set.icon = solidImage(1, 1, editSetColour(menu, i, false));
    set.toolbar = solidImage(kToolbarSize, kToolbarSize, editSetColour(menu, i, true));
    set.name = QString::fromLatin1(name) + QLatin1Char(' ') + QString::number(i);
    return set;
}

} // namespace

Tileset makeEditTileset(int grounds, int features, int roads, int zones, int hexsides) {
    Tileset t;
    t.raise_icon = solidImage(70, 60, kRaiseColour);
    t.lower_icon = solidImage(kIconWidth, kIconHeight, kLowerColour);
    t.clear_icon = solidImage(kIconWidth, kIconHeight, kClearColour);
    t.tags_icon = solidImage(kIconWidth, kIconHeight, kTagsColour);
    for (int i = 0; i < grounds; ++i)
        t.groundsets.push_back(makeSet<groundset>(TileMenu::Ground, "Ground", i));
    for (int i = 0; i < features; ++i)
        t.featuresets.push_back(makeSet<featureset>(TileMenu::Feature, "Feature", i));
    for (int i = 0; i < roads; ++i)
        t.roadsets.push_back(makeSet<roadset>(TileMenu::Road, "Road", i));
    for (int i = 0; i < zones; ++i)
        t.zonesets.push_back(makeSet<zoneset>(TileMenu::Zone, "Zone", i));
    for (int i = 0; i < hexsides; ++i)
        t.hexsidesets.push_back(makeSet<hexsideset>(TileMenu::Hexside, "Hexside", i));
    return t;
}

// Both sizes are narrowed to eight bits, so they must stay within 0..255; 256 would wrap to 0.
HexMap blankMap(int width, int height) {
    hexcell blank;
    blank.level = kLevelZero;
    blank.feature = kNoFeature;
    return HexMap(std::uint8_t(width), std::uint8_t(height), blank);
}

// The loops nest in the member order of RoadFlag, so the result is already sorted by its
// operator<=>.
std::vector<RoadFlag> roadFlags(const HexMap& map) {
    std::vector<RoadFlag> flags;
    for (int c = 1; c <= map.map_width(); ++c)
        for (int r = 1; r <= map.map_height(); ++r)
            for (int set = 1; set <= kRoadSets; ++set)
                for (int side = 1; side <= kSides; ++side)
                    if (map.at(c, r).road(set, side))
                        flags.push_back({c, r, set, side});
    return flags;
}

namespace {

QByteArray text(const RoadFlag& f) {
    return "(" + QByteArray::number(f.col) + "," + QByteArray::number(f.row) + ") set " +
           QByteArray::number(f.set) + " side " + QByteArray::number(f.side);
}

QByteArray text(const HexCoord& h) {
    return "(" + QByteArray::number(h.col) + "," + QByteArray::number(h.row) + ")";
}

// Before the first item only the bracket is there, so one hex gives "[(1,2)]" and two give
// "[(1,2), (3,4)]". qstrdup allocates with new[], so the caller must delete[] the text.
template <typename T> char* listText(const std::vector<T>& items) {
    QByteArray all = "[";
    for (const T& item : items)
        all += (all.size() > 1 ? ", " : "") + text(item);
    return qstrdup((all + "]").constData());
}

} // namespace

char* toString(const RoadFlag& flag) {
    return qstrdup(text(flag).constData());
}

char* toString(const std::vector<RoadFlag>& flags) {
    return listText(flags);
}

/// A blank map whose every hex tells where it stood: ground = column, feature = row.
HexMap numberedMap(int width, int height) {
    HexMap map = blankMap(width, height);
    for (int c = 1; c <= width; ++c)
        for (int r = 1; r <= height; ++r) {
            map.at(c, r).ground = std::uint8_t(c);
            map.at(c, r).feature = std::uint8_t(r);
        }
    return map;
}

} // namespace qor::test

namespace qor {

// This stands in qor because argument-dependent lookup searches the namespace of HexCoord, and for
// a vector that of its element type.
char* toString(const HexCoord& hex) {
    return qstrdup(test::text(hex).constData());
}

char* toString(const std::vector<HexCoord>& hexes) {
    return test::listText(hexes);
}

} // namespace qor
