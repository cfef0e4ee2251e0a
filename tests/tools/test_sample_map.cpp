// SPDX-License-Identifier: MIT
// The shipped sample map: it reads with the default tileset, uses every set of it, its
// roads and rivers are proper links between neighbouring hexes, and its picture is what
// the editor exports today.
#include "model/hexsides.h"
#include "model/mapfile.h"
#include "support/picturediff.h"
#include "tileset/loadgraphics.h"

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <set>

using namespace qor;

namespace {

struct Sample {
    Tileset tiles;
    MapReadResult read;
};

const Sample& sample() {
    static const Sample s = [] {
        Sample out;
        const auto error = Loadgraphics(QStringLiteral(QOR_DEFAULT_TILESET_DIR), out.tiles);
        if (!error)
            out.read = read_map_file(QStringLiteral(QOR_SOURCE_DIR "/examples/sample.qor"),
                                     MapSetCounts::of(out.tiles));
        return out;
    }();
    return s;
}

template <typename Visit> void each_hex(const HexMap& map, Visit visit) {
    for (int c = 1; c <= map.map_width(); ++c)
        for (int r = 1; r <= map.map_height(); ++r)
            visit(c, r, map.at(c, r));
}

} // namespace

class TestSampleMap : public QObject {
    Q_OBJECT

private slots:
    void readsAsAStandardMap();
    void showsEverySet();
    void roadsAreLinks();
    void hasHillsWaterAndTags();
    void pictureIsTodaysExport();
};

void TestSampleMap::readsAsAStandardMap() {
    const Sample& s = sample();
    QVERIFY2(s.read.ok(), qPrintable(s.read.error));
    QCOMPARE(int(s.read.file.map.map_width()), 15);
    QCOMPARE(int(s.read.file.map.map_height()), 17);
    QCOMPARE(s.read.file.tileset_folder, QStringLiteral("graphics\\"));
}

void TestSampleMap::showsEverySet() {
    const Sample& s = sample();
    QVERIFY(s.read.ok());
    const Tileset& t = s.tiles;
    std::set<int> grounds, features, zones, roads;
    each_hex(s.read.file.map, [&](int, int, const hexcell& h) {
        // A hex shows its own ground unless a zone replaces it or it lies under water.
        int shown = h.ground;
        for (int k = 0; k < t.zone_count(); ++k)
            if (h.zone[k] && t.zonesets[k].ground_index)
                shown = t.zonesets[k].ground_index;
        if (h.level < kLevelZero) {
            shown = 2;
            for (int k = 0; k < t.zone_count(); ++k)
                if (h.zone[k] && t.zonesets[k].water_index)
                    shown = t.zonesets[k].water_index;
        }
        grounds.insert(shown);
        if (h.feature != kNoFeature)
            features.insert(h.feature);
        for (int k = 1; k < kZoneFlags; ++k)
            if (h.zone[k])
                zones.insert(k);
        for (int r = 1; r <= kRoadSets; ++r)
            for (int side = 1; side <= 6; ++side)
                if (h.road(r, side))
                    roads.insert(r);
    });
    QCOMPARE(int(grounds.size()), t.ground_count());
    QCOMPARE(int(features.size()), t.feature_count());
    QCOMPARE(int(zones.size()), t.zone_count() - 1);
    QCOMPARE(int(roads.size()), t.road_count());
}

void TestSampleMap::roadsAreLinks() {
    // Every flag towards a hex on the map is matched by the neighbour's flag on the
    // opposite side; flags towards the map's edge let lines run off the map.
    const HexMap& map = sample().read.file.map;
    QVERIFY(!map.empty());
    int links = 0;
    each_hex(map, [&](int c, int r, const hexcell& h) {
        for (int set = 1; set <= kRoadSets; ++set)
            for (int side = 1; side <= 6; ++side) {
                const HexCoord n = neighbour(c, r, side);
                if (!h.road(set, side) || !map.contains(n))
                    continue;
                QVERIFY2(map.at(n).road(set, opposite_side(side)),
                         qPrintable(QStringLiteral("set %1 at %2,%3 side %4")
                                        .arg(set)
                                        .arg(c)
                                        .arg(r)
                                        .arg(side)));
                ++links;
            }
    });
    QVERIFY(links > 50);
}

void TestSampleMap::hasHillsWaterAndTags() {
    const Sample& s = sample();
    const HexMap& map = s.read.file.map;
    QVERIFY(!map.empty());
    std::set<int> hill_sets;
    int tags = 0, under_water = 0, top = 0;
    each_hex(map, [&](int c, int r, const hexcell& h) {
        tags += h.level_tag;
        under_water += h.level < kLevelZero;
        top = std::max(top, int(h.level) - kLevelZero);
        bool higher = false;
        for (int side = 1; side <= 6; ++side) {
            const HexCoord n = neighbour(c, r, side);
            higher |= map.contains(n) && h.level > map.at(n).level;
        }
        if (!higher)
            return;
        int set = 0;
        for (int k = 1; k < s.tiles.zone_count(); ++k)
            if (h.zone[k] && s.tiles.zonesets[k].hills_index)
                set = s.tiles.zonesets[k].hills_index;
        hill_sets.insert(set);
    });
    QCOMPARE(int(hill_sets.size()), s.tiles.hill_count());
    QVERIFY(tags >= 3);
    QVERIFY(under_water >= 3);
    QVERIFY(top >= 2);
}

void TestSampleMap::pictureIsTodaysExport() {
    // examples/sample.png shows the map as the editor draws it with the default tileset,
    // in true colour: exporting the map again gives exactly its pixels.
    const QString shipped = QStringLiteral(QOR_SOURCE_DIR "/examples/sample.png");
    const QImage picture(shipped);
    QVERIFY2(!picture.isNull(), qPrintable(shipped));
    QVERIFY(picture.format() != QImage::Format_Indexed8);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString out = dir.filePath(QStringLiteral("sample.png"));
    QProcess qor;
    qor.start(QStringLiteral(QOR_BINARY_DIR "/qor"),
              {QStringLiteral("--export"), out, QStringLiteral("--tileset"),
               QStringLiteral(QOR_DEFAULT_TILESET_DIR),
               QStringLiteral(QOR_SOURCE_DIR "/examples/sample.qor")});
    QVERIFY(qor.waitForFinished(60000));
    QVERIFY2(qor.exitCode() == 0, qor.readAllStandardError().constData());
    const QImage fresh = QImage(out).convertToFormat(QImage::Format_RGB32);
    const QImage kept = picture.convertToFormat(QImage::Format_RGB32);
    QCOMPARE(kept.size(), fresh.size());
    // On a failure, say where: the export is built from integer steps only, so any
    // difference points at the art or the drawing, not at the machine.
    const QString difference = test::pictureDifference(kept, fresh);
    QVERIFY2(
        difference.isEmpty(),
        qPrintable(QStringLiteral("examples/sample.png against a fresh export: ") + difference));
}

QTEST_GUILESS_MAIN(TestSampleMap)
#include "test_sample_map.moc"
