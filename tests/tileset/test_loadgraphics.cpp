// SPDX-License-Identifier: MIT
#include "support/fileio.h"
#include "support/tilesetfixture.h"
#include "tileset/loadgraphics.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

using namespace qor;
using namespace Qt::StringLiterals;
using namespace qor::test;

namespace {

/// Everything one Loadgraphics call produced.
struct LoadRun {
    Tileset tiles;
    std::optional<QString> error;
    QStringList lines; ///< progress as "line:text"
    int repaints = 0;

    /// The progress lines other than the heading and the "successfully loaded" lines.
    QStringList notes() const {
        QStringList out;
        for (const QString& l : lines)
            if (!l.startsWith(u"0:") && !l.endsWith(u"' successfully loaded..."))
                out << l;
        return out;
    }
};

// The callbacks write into the local `run` by reference, so they are valid only while
// Loadgraphics() is running. The result keeps both the error and the partly filled tileset, which
// the failure tests inspect.
LoadRun runLoad(const QString& folder) {
    LoadRun run;
    LoadProgress progress;
    progress.write = [&](const QString& text, int line) {
        run.lines << QString::number(line) + u':' + text;
    };
    progress.repaint = [&] { ++run.repaints; };
    run.error = Loadgraphics(folder, run.tiles, progress);
    return run;
}

QByteArray crlf(std::initializer_list<const char*> lines) {
    QByteArray out;
    for (const char* l : lines)
        out += QByteArray(l) + "\r\n";
    return out;
}

using Line = const QByteArray&;

// Joins any three lines with CR LF. Z() also uses it for the icon, ground and water lines, where
// the first argument is no header.
QByteArray rec(Line header, Line base, Line name) {
    return header + "\r\n" + base + "\r\n" + name + "\r\n";
}
QByteArray G(Line base, Line name) {
    return rec("[GROUND]", base, name);
}
QByteArray F(Line base, Line name) {
    return rec("[FEATURE]", base, name);
}
QByteArray H(Line base, Line name) {
    return rec("[HILL]", base, name);
}
QByteArray R(Line base, Line name) {
    return rec("[ROAD]", base, name);
}
// A zone record has eight lines: header, sheet, name, icon base name, then ground, water, hills
// and default-on options.
QByteArray Z(Line sheet, Line name, Line icon, Line g, Line w, Line h, Line d) {
    return rec("[ZONE]", sheet, name) + rec(icon, g, w) + h + "\r\n" + d + "\r\n";
}

/// Five grounds and two hill sets, the counts the zone index rows test against.
QByteArray fiveGroundsTwoHills() {
    return G("ground0", "G0") + G("ground1", "G1") + G("ground2", "G2") + G("ground3", "G3") +
           G("ground4", "G4") + H("hill0", "H0") + H("hill1", "H1");
}

// Zone 0 gets "-" and so no sheets; the others name sheets and icons that initTestCase() wrote,
// which limits `count` to 12. All four options receive the same text.
QByteArray zones(int count, Line options = "0") {
    QByteArray out;
    for (int z = 0; z < count; ++z) {
        const QByteArray sheet = z == 0 ? QByteArray("-") : "zone" + QByteArray::number(z);
        const QByteArray name = "Z" + QByteArray::number(z);
        const QByteArray icon = "zoneicon" + QByteArray::number(z);
        out += Z(sheet, name, icon, options, options, options, options);
    }
    return out;
}

QByteArray roads(int count) {
    QByteArray out;
    for (int r = 0; r < count; ++r)
        out += R("road" + QByteArray::number(r), "R" + QByteArray::number(r));
    return out;
}

template <typename Entry> QStringList names(const std::vector<Entry>& list) {
    QStringList out;
    for (const Entry& e : list)
        out << e.name;
    return out;
}

// Packs each zone into one string, such as "Paved:4,0,1,1", so a whole list can be compared at
// once and a mismatch is readable in the test output.
QStringList zoneSummary(const std::vector<zoneset>& list) {
    QStringList out;
    for (const zoneset& z : list)
        out << QStringLiteral("%1:%2,%3,%4,%5")
                   .arg(z.name)
                   .arg(z.ground_index)
                   .arg(z.water_index)
                   .arg(z.hills_index)
                   .arg(int(z.default_on));
    return out;
}

// Compares colours only: both sides are converted first, so a different storage format does not
// count. Where the format matters it needs its own check, as in wholeTinyTileset().
bool sameImage(const QImage& a, const QImage& b) {
    return a.size() == b.size() &&
           a.convertToFormat(QImage::Format_RGB32) == b.convertToFormat(QImage::Format_RGB32);
}

} // namespace

// Runs Loadgraphics() on small generated tilesets and compares the tileset, the error and the
// progress lines. Tests of the information file share one folder of pictures and replace only that
// file; tests that remove, rename or break pictures write a tileset of their own, so the order of
// the slots does not matter.
class TestLoadgraphics : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;
    QString folder_; ///< dir_ with a trailing separator, as Loadgraphics takes it

    // Replaces the information file in the shared folder. Each test that loads from `folder_` has
    // to call this first, or it would read what an earlier test left.
    void writeInfo(const QByteArray& text) {
        QVERIFY(writeFile(folder_ + QStringLiteral("QORtiles.inf"), text));
    }

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        folder_ = dir_.path() + u'/';
        // Zones 0..11 and roads 0..10 go one past what the loader accepts, so zones(12) and
        // roads(11) name only pictures that exist and a limit message cannot be confused with a
        // missing file.
        TinyTilesetOptions o = TinyTilesetOptions::withZones(12);
        o.grounds = 5;
        o.hills = 2;
        o.roads = 11;
        // The fixture returns its failure text, so comparing with an empty string prints the
        // reason when writing fails.
        QCOMPARE(writeTinyTileset(dir_.path(), o), QString());
    }

    // Each row gives the raw text of an information file and all that the load must make of it.
    // The lists hold display names in load order; `notes` holds only what LoadRun::notes() lets
    // through.
    void grammar_data() {
        QTest::addColumn<QByteArray>("info");
        QTest::addColumn<QStringList>("grounds");
        QTest::addColumn<QStringList>("features");
        QTest::addColumn<QStringList>("hills");
        QTest::addColumn<QStringList>("zones"); // "name:ground,water,hills,default"
        QTest::addColumn<QStringList>("roads");
        QTest::addColumn<QStringList>("notes"); // warnings as "line:text"
        QTest::addColumn<QString>("error");     // "<dir>" stands for the folder

        const QStringList none;
        // A file with no records is no error: the load succeeds with empty lists.
        QTest::newRow("empty file")
            << QByteArray() << none << none << none << none << none << none << QString();
        QTest::newRow("only comments and empty lines")
            << QByteArray("#one\r\n\r\n\r\n#two\r\n#") << none << none << none << none << none
            << none << QString();
        // Skipping applies inside a record too, so the base name is "ground0" and the display name
        // "Grass" despite the lines between.
        QTest::newRow("comments and empty lines between header and values")
            << QByteArray("[GROUND]\r\n#c\r\n\r\nground0\r\n\r\n# x\r\nGrass\r\n")
            << QStringList{u"Grass"_s} << none << none << none << none << none << QString();
        // Only a # in the first column starts a comment, and names are not trimmed at either end.
        QTest::newRow("a blank before # makes a value; blanks are kept")
            << (G("ground0", " #Grass") + G("ground1", "  Rough  "))
            << QStringList{u" #Grass"_s, u"  Rough  "_s} << none << none << none << none << none
            << QString();
        // Headers must match exactly. The lines after a near miss are not taken as values either,
        // so "ground1" to "ground3" are never loaded and only the last record counts.
        QTest::newRow("header in other case or with blanks is an ordinary line")
            << (rec("[Ground]", "ground1", "One") + rec("[GROUND] ", "ground2", "Two") +
                rec(" [GROUND]", "ground3", "Three") + G("ground0", "Zero"))
            << QStringList{u"Zero"_s} << none << none << none << none << none << QString();
        QTest::newRow("other lines are ignored")
            << (crlf({"free text", "[OTHER]", "key=value"}) + G("ground0", "Zero") +
                crlf({"[groundx]", "more"}))
            << QStringList{u"Zero"_s} << none << none << none << none << none << QString();
        // Each kind is collected in its own pass over the file, so mixing kinds changes nothing
        // but the order inside one kind.
        QTest::newRow("interleaved kinds keep file order within a kind")
            << (G("ground0", "A") + F("feature0", "Rubble") + G("ground1", "B") +
                H("hill0", "Hills") + F("feature1", "Woods") + R("road0", "River") +
                Z("-", "Base", "zoneicon0", "0", "0", "0", "1") + G("ground2", "C"))
            << QStringList{u"A"_s, u"B"_s, u"C"_s} << QStringList{u"Rubble"_s, u"Woods"_s}
            << QStringList{u"Hills"_s} << QStringList{u"Base:0,0,0,1"_s} << QStringList{u"River"_s}
            << none << QString();
        // The ground pass takes "[ROAD]" as the second value of its record. The road pass reads
        // the same line afresh, sees a header and takes "road0" and "River" as its values.
        QTest::newRow("display name [ROAD] is a header to the road pass")
            << (G("ground0", "[ROAD]") + crlf({"road0", "River"})) << QStringList{u"[ROAD]"_s}
            << none << none << none << QStringList{u"River"_s} << none << QString();
        // The LF between "Grass" and "Land" stays part of the name, while the CR LF pairs later in
        // the text count as one line end each.
        QTest::newRow("CR ends a line, LF alone does not, last line needs no end")
            << QByteArray("[GROUND]\rground0\rGrass\nLand\r[FEATURE]\r\nfeature0\r\nRubble")
            << QStringList{u"Grass\nLand"_s} << QStringList{u"Rubble"_s} << none << none << none
            << none << QString();
        // The second ground record is complete and its pictures exist, so only the 0x1A byte
        // before it can keep it from loading.
        QTest::newRow("Ctrl-Z ends the file")
            << (G("ground0", "Zero") + "\x1a" + G("ground1", "One")) << QStringList{u"Zero"_s}
            << none << none << none << none << none << QString();

        const QStringList fiveG{u"G0"_s, u"G1"_s, u"G2"_s, u"G3"_s, u"G4"_s};
        const QStringList twoH{u"H0"_s, u"H1"_s};
        // Progress lines: grounds 2..6, hills 7..8, zone set 0 none.
        QTest::newRow("zone options: sign, hexadecimal, leading digits")
            << (fiveGroundsTwoHills() + Z("-", "Base", "zoneicon0", "0x2", "$3", "-1", "0") +
                Z("zone1", "Paved", "zoneicon1", " +4", "x1F", "X1", "256") +
                Z("-", "Hex", "zoneicon2", "0X4", "$ff", "x", "  7abc"))
            << fiveG << none << twoH
            << QStringList{u"Base:2,3,0,0"_s, u"Paved:4,0,1,1"_s, u"Hex:4,0,0,1"_s} << none
            << QStringList{u"9:Hills index reset - value too large"_s,
                           u"11:Water index reset - value too large"_s,
                           u"13:Water index reset - value too large"_s}
            << QString();
        QTest::newRow("index range: 4 stays, 5 and 7 reset, 0 stays, 261 is 5 and reset")
            << (fiveGroundsTwoHills() + Z("-", "A", "zoneicon0", "4", "5", "0", "0") +
                Z("zone1", "B", "zoneicon1", "7", "0", "2", "1") +
                Z("zone2", "C", "zoneicon2", "261", "0", "1", "0"))
            << fiveG << none << twoH << QStringList{u"A:4,0,0,0"_s, u"B:0,0,0,1"_s, u"C:0,0,1,0"_s}
            << none
            << QStringList{u"9:Water index reset - value too large"_s,
                           u"11:Ground index reset - value too large"_s,
                           u"12:Hills index reset - value too large"_s,
                           u"14:Ground index reset - value too large"_s}
            << QString();
        QTest::newRow("indices with no sets loaded are all reset")
            << Z("-", "Base", "zoneicon0", "1", "-1", "1", "0") << none << none << none
            << QStringList{u"Base:0,0,0,0"_s} << none
            << QStringList{u"2:Ground index reset - value too large"_s,
                           u"3:Water index reset - value too large"_s,
                           u"4:Hills index reset - value too large"_s}
            << QString();
        // 256 and $100 have a low byte of 0 but must still switch the zone on, so the value may
        // not be cut to a byte before it is tested. "-0", "0x0" and text without digits count as
        // 0.
        QTest::newRow("default flag uses the whole value")
            << (Z("-", "A", "zoneicon0", "0", "0", "0", "256") +
                Z("zone1", "B", "zoneicon1", "0", "0", "0", "0") +
                Z("zone2", "C", "zoneicon2", "0", "0", "0", "abc") +
                Z("zone3", "D", "zoneicon3", "0", "0", "0", "-0") +
                Z("zone4", "E", "zoneicon4", "0", "0", "0", "$100") +
                Z("zone5", "F", "zoneicon5", "0", "0", "0", "0x0") +
                Z("zone6", "G", "zoneicon6", "0", "0", "0", "-1"))
            << none << none << none
            << QStringList{u"A:0,0,0,1"_s, u"B:0,0,0,0"_s, u"C:0,0,0,0"_s, u"D:0,0,0,0"_s,
                           u"E:0,0,0,1"_s, u"F:0,0,0,0"_s, u"G:0,0,0,1"_s}
            << none << none << QString();

        // Eleven is the most that loads: zone 0 plus the ten further zones that the message
        // counts.
        QStringList elevenZones;
        for (int z = 0; z < 11; ++z)
            elevenZones << QStringLiteral("Z%1:0,0,0,0").arg(z);
        // Zone set 0 takes no line; zone sets 1..10 take lines 2..11.
        const QStringList zoneLimit{u"12:Zone Limit reached - only first 10 zones loaded"_s};
        // Ten records in all, zone 0 included, stay below the point where the message is written.
        QTest::newRow("ten zones: no limit message")
            << zones(10) << none << none << none << elevenZones.mid(0, 10) << none << none
            << QString();
        // Here nothing is lost, as all eleven zones are loaded; the message depends on reaching
        // the count, not on a record being dropped.
        QTest::newRow("eleven zones load and show the limit message")
            << zones(11) << none << none << none << elevenZones << none << zoneLimit << QString();
        // The extra records name files that do not exist. Opening any of them would end the load
        // with an error, so the empty error column proves they are never read.
        QTest::newRow("twelve zones: the twelfth is ignored, the message shown once")
            << (zones(11) + Z("nosuchsheet", "Twelve", "nosuchicon", "0", "0", "0", "1") +
                Z("nosuchsheet", "Thirteen", "nosuchicon", "0", "0", "0", "1"))
            << none << none << none << elevenZones << none << zoneLimit << QString();

        QStringList tenRoads;
        for (int r = 0; r < 10; ++r)
            tenRoads << QStringLiteral("R%1").arg(r);
        // Unlike zones, exactly ten road sets give no message; it takes an eleventh record.
        QTest::newRow("ten road sets: no limit message")
            << roads(10) << none << none << none << none << tenRoads << none << QString();
        QTest::newRow("eleven road sets: the eleventh is not loaded")
            << (roads(10) + R("nosuchsheet", "Eleven") + R("road10", "Twelve")) << none << none
            << none << none << tenRoads
            << QStringList{u"12:Road Limit reached - only first 10 road sets loaded"_s}
            << QString();
        // Ten zone lines take 2..11 and the zone message 12; ten road lines then take 13..22, so
        // the road message lands on 23.
        QTest::newRow("zone and road limits together")
            << (zones(12) + roads(11)) << none << none << none << elevenZones << tenRoads
            << QStringList{u"12:Zone Limit reached - only first 10 zones loaded"_s,
                           u"23:Road Limit reached - only first 10 road sets loaded"_s}
            << QString();

        // The base name is present and its pictures load, so a missing display name leaves an
        // empty string and no error.
        QTest::newRow("record cut short: empty display name")
            << QByteArray("[GROUND]\r\nground0") << QStringList{u""_s} << none << none << none
            << none << none << QString();
        // The final "2" is the ground option. It is read although no line end follows, then reset
        // because there are no grounds; the three options after it are absent and count as 0.
        QTest::newRow("zone cut short after its icon: options count as 0")
            << QByteArray("[ZONE]\r\n-\r\nBase\r\nzoneicon0\r\n2") << none << none << none
            << QStringList{u"Base:0,0,0,0"_s} << none
            << QStringList{u"2:Ground index reset - value too large"_s} << QString();
        // The comment line is not taken as a value, so the base name is empty and the path becomes
        // "sprites/.bmp". The ground list still gains its nameless entry.
        QTest::newRow("header as the last line: empty base name")
            << QByteArray("[GROUND]\r\n#end\r\n") << QStringList{u""_s} << none << none << none
            << none << none << QStringLiteral("Cannot open file <dir>sprites/.bmp");
        // The zone entry is already in the list when its sheet fails, but its name is not yet set,
        // hence ":0,0,0,0". The road is absent because roads are loaded after zones.
        QTest::newRow("a zone sheet that is missing ends the load")
            << (G("ground0", "Zero") + Z("nosuch", "Base", "zoneicon0", "0", "0", "0", "1") +
                R("road0", "River"))
            << QStringList{u"Zero"_s} << none << none << QStringList{u":0,0,0,0"_s} << none << none
            << QStringLiteral("Cannot open file <dir>sprites/nosuch.bmp");
    }

    void grammar() {
        QFETCH(QByteArray, info);
        QFETCH(QStringList, grounds);
        QFETCH(QStringList, features);
        QFETCH(QStringList, hills);
        QFETCH(QStringList, zones);
        QFETCH(QStringList, roads);
        QFETCH(QStringList, notes);
        QFETCH(QString, error);

        writeInfo(info);
        const LoadRun run = runLoad(folder_);
        // The expected text is completed here with the real folder, so the path in the message is
        // checked in full.
        QCOMPARE(run.error.value_or(QString()), QString(error).replace(u"<dir>"_s, folder_));
        QCOMPARE(names(run.tiles.groundsets), grounds);
        QCOMPARE(names(run.tiles.featuresets), features);
        QCOMPARE(names(run.tiles.hillsets), hills);
        QCOMPARE(zoneSummary(run.tiles.zonesets), zones);
        QCOMPARE(names(run.tiles.roadsets), roads);
        // Comparing the complete list also catches unexpected warnings, since a row with `none`
        // allows no note at all.
        QCOMPARE(run.notes(), notes);
        QCOMPARE(run.tiles.ground_count(), int(grounds.size()));
        QCOMPARE(run.tiles.zone_count(), int(zones.size()));
        QCOMPARE(run.tiles.road_count(), int(roads.size()));
    }

    void progressTextsAndLines() {
        // The second zone has three different names, sheet "zone1", display name "Paved" and icon
        // "pave", so the progress text reveals which one it uses. The comment and the empty line
        // must not advance the progress lines.
        writeInfo(crlf({"#tiles for a small test"}) + G("ground0", "Grass") + crlf({""}) +
                  G("ground1", "Rough") + G("ground2", "Water") + F("feature0", "Rubble") +
                  H("hill0", "Hills") + Z("-", "Base", "zoneicon0", "0", "0", "0", "1") +
                  Z("zone1", "Paved", "pave", "0", "0", "0", "0") + R("road0", "River") +
                  R("road1", "Road"));
        QVERIFY(
            writeBmp(folder_ + QStringLiteral("icons/pave.bmp"), solidImage(65, 57, 0xff0000ff)));
        QVERIFY(
            writeBmp(folder_ + QStringLiteral("toolbar/pave.bmp"), solidImage(16, 16, 0xff0000ff)));
        const LoadRun run = runLoad(folder_);
        QVERIFY(!run.error);
        const QStringList expected{
            u"0:Loading Graphics... Please Wait"_s,
            u"2:Ground 'Grass' successfully loaded..."_s,
            u"3:Ground 'Rough' successfully loaded..."_s,
            u"4:Ground 'Water' successfully loaded..."_s,
            u"5:Feature 'Rubble' successfully loaded..."_s,
            u"6:Hill Set 'Hills' successfully loaded..."_s,
            u"7:Zone Set 'pave' successfully loaded..."_s, // line 3 of the record, not the name
            u"8:Road Set 'River' successfully loaded..."_s,
            u"9:Road Set 'Road' successfully loaded..."_s,
        };
        QCOMPARE(run.lines, expected);
        QCOMPARE(run.repaints, 6); // after the heading and after each of the five passes
    }

    void limitMessageIsWrittenAfterTheZonePass() {
        // The limit line follows every zone line, and the road lines follow it.
        writeInfo(R("road0", "River") + zones(11));
        const LoadRun run = runLoad(folder_);
        QVERIFY(!run.error);
        QCOMPARE(run.lines.mid(run.lines.size() - 3),
                 (QStringList{u"11:Zone Set 'zoneicon10' successfully loaded..."_s,
                              u"12:Zone Limit reached - only first 10 zones loaded"_s,
                              u"13:Road Set 'River' successfully loaded..."_s}));
    }

    void zoneFields() {
        writeInfo(Z("-", "Base", "zoneicon0", "0", "0", "0", "1") +
                  Z("zone1", "Paved", "zoneicon1", "0", "0", "0", "0") + H("hill0", "Hills"));
        const LoadRun run = runLoad(folder_);
        QVERIFY(!run.error);
        const zoneset& base = run.tiles.zonesets.at(0);
        QVERIFY(!base.has_pieces());
        // Walks all 24 pieces, sides 1..6 by variants 1..4; both numbers start at 1.
        for (int s = 1; s <= 6; ++s)
            for (int v = 1; v <= 4; ++v)
                QVERIFY(base.sprite(s, v).isNull() && base.mask(s, v).isNull());
        // "-" keeps no pieces but the previews still come from line 3.
        QVERIFY(sameImage(base.icon, solidImage(65, 57, iconColour(TinyKind::Zone, 0))));
        QVERIFY(sameImage(base.toolbar, solidImage(16, 16, toolbarColour(TinyKind::Zone, 0))));

        const zoneset& paved = run.tiles.zonesets.at(1);
        QVERIFY(paved.has_pieces());
        // The colour depends on set, side and variant, and the patch position on the side, so a
        // sheet cut with rows and columns exchanged fails here.
        QCOMPARE(paved.sprite(3, 2).pixel(sidePatch(3).center()), zonePieceColour(1, 3, 2));
        QVERIFY(sameImage(paved.icon, solidImage(65, 57, iconColour(TinyKind::Zone, 1))));

        // A hill set has pieces only: no previews and no options.
        const zoneset& hill = run.tiles.hillsets.at(0);
        // Hill sets use the same type as zones, so the fields that a hill record cannot fill must
        // keep their empty defaults.
        QVERIFY(hill.has_pieces());
        QVERIFY(hill.icon.isNull() && hill.toolbar.isNull());
        QCOMPARE(hill.ground_index + hill.water_index + hill.hills_index, 0);
        QVERIFY(!hill.default_on);
    }

    void wholeTinyTileset() {
        // Every picture of the fixture arrives in its field, RGB32, hex pictures 59x51.
        const TinyTilesetOptions o;
        // Uses a folder of its own because the other tests have replaced the information file in
        // the shared one.
        QTemporaryDir dir;
        QCOMPARE(writeTinyTileset(dir.path(), o), QString());
        const LoadRun run = runLoad(dir.path() + u'/');
        QVERIFY2(!run.error, qPrintable(run.error.value_or(QString())));
        const Tileset& t = run.tiles;
        QCOMPARE(t.ground_count(), o.grounds);
        QCOMPARE(t.feature_count(), o.features);
        QCOMPARE(t.hill_count(), o.hills);
        QCOMPARE(t.zone_count(), int(o.zones.size()));
        QCOMPARE(t.road_count(), o.roads);
        QVERIFY(sameImage(t.ground_mask, groundMaskImage()));
        for (int i = 0; i < 4; ++i) {
            // The order must follow the numbering of fixedIconColour(): 0 clear, 1 Raise, 2 lower,
            // 3 tags.
            const QImage* icon[] = {&t.clear_icon, &t.raise_icon, &t.lower_icon, &t.tags_icon};
            QVERIFY(sameImage(*icon[i], solidImage(65, 57, fixedIconColour(i))));
        }
        for (int k = 0; k < o.grounds; ++k) {
            const groundset& g = t.groundsets[size_t(k)];
            QVERIFY(sameImage(g.sprite, groundSprite(k)));
            // sameImage() converts before comparing, so the stored format is checked separately.
            QCOMPARE(g.sprite.format(), QImage::Format_RGB32);
            QVERIFY(sameImage(g.toolbar, solidImage(16, 16, toolbarColour(TinyKind::Ground, k))));
        }
        const featureset& f = t.featuresets.at(4);
        QVERIFY(sameImage(f.sprite, featureSprite(4)));
        QVERIFY(sameImage(f.mask, featureMask()));
        const roadset& r = t.roadsets.at(1);
        // Road pieces are numbered from 1: 1..6 belong to the sides and 7 to the centre, so the
        // last piece and one side piece are sampled.
        QCOMPARE(r.sprite(7).pixel(centrePatch().center()), roadPieceColour(1, 7));
        QCOMPARE(r.sprite(2).pixel(sidePatch(2).center()), roadPieceColour(1, 2));
        QCOMPARE(r.mask(2).pixel(sidePatch(2).center()), 0xff000000u);
        // The corner lies outside every patch, so it must be white in the mask.
        QCOMPARE(r.mask(2).pixel(0, 0), 0xffffffffu);
        QVERIFY(sameImage(r.icon, solidImage(65, 57, iconColour(TinyKind::Road, 1))));
        QCOMPARE(t.hexside_count(), 0); // a tileset of the five older kinds has none
    }

    void hexsideRecords() {
        // "[HEXSIDE]" records load after the other kinds, in file order, with sheets cut
        // as hill sheets; the five older kinds load exactly as without them.
        TinyTilesetOptions o;
        o.hexsides = 3;
        QTemporaryDir dir;
        QCOMPARE(writeTinyTileset(dir.path(), o), QString());
        const LoadRun run = runLoad(dir.path() + u'/');
        QVERIFY2(!run.error, qPrintable(run.error.value_or(QString())));
        const Tileset& t = run.tiles;
        QCOMPARE(t.hexside_count(), 3);
        QCOMPARE(t.road_count(), o.roads);
        QCOMPARE(t.hill_count(), o.hills);
        for (int e = 0; e < 3; ++e) {
            const hexsideset& h = t.hexsidesets[size_t(e)];
            QCOMPARE(h.name, QStringLiteral("Hexside %1").arg(e));
            for (int s = 1; s <= 6; ++s)
                for (int v = 1; v <= 4; ++v) {
                    QCOMPARE(h.sprite(s, v).size(), QSize(59, 51));
                    // Sampling the middle of the patch in each of the 24 pieces proves both the
                    // cutting grid and the piece numbering.
                    QCOMPARE(h.sprite(s, v).pixel(sidePatch(s).center()),
                             hexsidePieceColour(e, s, v));
                    QCOMPARE(h.mask(s, v).pixel(sidePatch(s).center()), 0xff000000u);
                    QCOMPARE(h.mask(s, v).pixel(0, 0), 0xffffffffu);
                }
            QVERIFY(sameImage(h.icon, solidImage(65, 57, iconColour(TinyKind::Hexside, e))));
            QVERIFY(sameImage(h.toolbar, solidImage(16, 16, toolbarColour(TinyKind::Hexside, e))));
        }
        // The origin keeps the base names from the records, whereas `name` above holds the display
        // names. Both lists run in file order.
        QCOMPARE(t.origin.hexside_bases,
                 (std::vector<QString>{QStringLiteral("hexside0"), QStringLiteral("hexside1"),
                                       QStringLiteral("hexside2")}));
        // The filter looks for part of a line; the leading colon ties the match to the start of
        // the text in the "line:text" form.
        QCOMPARE(run.lines.filter(QStringLiteral(":Hexside Set 'Hexside 2' successfully loaded..."))
                     .size(),
                 1);

        // A hexside record whose sheet is missing ends the load like any other picture.
        QVERIFY(QFile::remove(dir.filePath(QStringLiteral("masks/hexside1.bmp"))));
        // Only the mask sheet of the middle set is gone, so the picture sheet alone is not enough
        // for a hexside set.
        const LoadRun broken = runLoad(dir.path() + u'/');
        QVERIFY(broken.error);
        QVERIFY2(broken.error->contains(QStringLiteral("hexside1.bmp")), qPrintable(*broken.error));
    }

    // Lower-side sheets "<base>_low" are optional: a set with them gets its lower-side
    // pieces, cut as its other sheets, a set without them has none and loads without a
    // word; a picture sheet without its mask sheet, or a broken one, ends the load as
    // any other picture does.
    void hexsideLowerSideSheets() {
        TinyTilesetOptions o;
        o.hexsides = 3;
        // Only the middle set has lower-side sheets, so its neighbours show whether the pieces
        // leak into another set.
        o.low_hexsides = {1};
        QTemporaryDir dir;
        QCOMPARE(writeTinyTileset(dir.path(), o), QString());
        const LoadRun run = runLoad(dir.path() + u'/');
        QVERIFY2(!run.error, qPrintable(run.error.value_or(QString())));
        const Tileset& t = run.tiles;
        QCOMPARE(t.hexside_count(), 3);
        QVERIFY(!t.hexsidesets[0].has_low());
        QVERIFY(t.hexsidesets[1].has_low());
        QVERIFY(!t.hexsidesets[2].has_low());
        const hexsideset& low = t.hexsidesets[1];
        for (int s = 1; s <= 6; ++s)
            for (int v = 1; v <= 4; ++v) {
                QCOMPARE(low.low_sprite(s, v).size(), QSize(59, 51));
                // The lower-side colours differ from the ordinary ones, so this fails if the
                // loader cuts the ordinary sheet a second time.
                QCOMPARE(low.low_sprite(s, v).pixel(lowSidePatch(s).center()),
                         hexsideLowPieceColour(1, s, v));
                // The rim of the ordinary patch lies outside the smaller lower-side one.
                QCOMPARE(low.low_mask(s, v).pixel(sidePatch(s).topLeft()), 0xffffffffu);
                QCOMPARE(low.low_mask(s, v).pixel(lowSidePatch(s).center()), 0xff000000u);
                // The ordinary piece of the same set must be unchanged by the extra sheets.
                QCOMPARE(low.sprite(s, v).pixel(sidePatch(s).center()),
                         hexsidePieceColour(1, s, v));
            }
        // The lower-side sheets are no sets of their own and write no progress lines.
        QCOMPARE(run.lines.filter(QStringLiteral("_low")).size(), 0);

        // The file names are found whatever their letter case.
        QVERIFY(QFile::rename(dir.filePath(QStringLiteral("sprites/hexside1_low.bmp")),
                              dir.filePath(QStringLiteral("sprites/HEXSIDE1_LOW.bmp"))));
        // From here on each step changes the folder the previous one left: the sheet is renamed,
        // then removed, then put back without its mask, then replaced by damaged bytes. Reordering
        // the steps changes what the later ones test.
        const LoadRun cased = runLoad(dir.path() + u'/');
        QVERIFY(!cased.error);
        QVERIFY(cased.tiles.hexsidesets[1].has_low());

        // A mask sheet alone is not used.
        QVERIFY(QFile::remove(dir.filePath(QStringLiteral("sprites/HEXSIDE1_LOW.bmp"))));
        // The mask sheet is still in place, but the picture sheet decides whether a set has lower
        // sides, so the load succeeds without them.
        const LoadRun maskOnly = runLoad(dir.path() + u'/');
        QVERIFY(!maskOnly.error);
        QVERIFY(!maskOnly.tiles.hexsidesets[1].has_low());
        QCOMPARE(maskOnly.tiles.hexside_count(), 3);

        // A picture sheet without its mask sheet: the mask is named.
        QVERIFY(
            writeBmp(dir.filePath(QStringLiteral("sprites/hexside1_low.bmp")), hexsideLowSheet(1)));
        QVERIFY(QFile::remove(dir.filePath(QStringLiteral("masks/hexside1_low.bmp"))));
        // Once the picture sheet exists its mask is required. Both files share one name, so the
        // check shows the set involved but not the folder.
        const LoadRun noMask = runLoad(dir.path() + u'/');
        QVERIFY(noMask.error);
        QVERIFY2(noMask.error->contains(QStringLiteral("hexside1_low.bmp")),
                 qPrintable(*noMask.error));

        // A broken picture sheet is refused as a broken bitmap.
        QVERIFY(
            writeBmp(dir.filePath(QStringLiteral("masks/hexside1_low.bmp")), lowEdgeMaskSheet()));
        // The text starts with the bitmap signature "BM" but is only 15 bytes long, too short for
        // any header. The mask sheet was restored first, so the picture is the only fault left.
        QVERIFY(writeFile(dir.filePath(QStringLiteral("sprites/hexside1_low.bmp")),
                           QByteArray("BM not a bitmap")));
        const LoadRun broken = runLoad(dir.path() + u'/');
        QVERIFY(broken.error);
        QVERIFY2(broken.error->contains(QStringLiteral("Bitmap image is not valid")),
                 qPrintable(*broken.error));
    }

    void chosenColoursArrive() {
        TinyTilesetOptions o;
        // One colour for three grounds: ground 0 takes it and ground 1 falls back to
        // groundColour(1). The feature list likewise covers 0 and 1 but not 2.
        o.ground_colours = {0xff00ff00};
        o.feature_colours = {0xffffff00, 0xff00ffff};
        o.hex_ground_mask = false;
        QTemporaryDir dir;
        QCOMPARE(writeTinyTileset(dir.path(), o), QString());
        const LoadRun run = runLoad(dir.path() + u'/');
        QVERIFY(!run.error);
        // With the whole box as ground mask, mask and ground sprites are each one solid colour,
        // with no black corners around a hexagon.
        QVERIFY(sameImage(run.tiles.ground_mask, solidImage(59, 51, 0xff000000)));
        QVERIFY(sameImage(run.tiles.groundsets[0].sprite, solidImage(59, 51, 0xff00ff00)));
        QVERIFY(sameImage(run.tiles.groundsets[1].sprite, groundSpriteIn(groundColour(1), false)));
        QVERIFY(sameImage(run.tiles.featuresets[1].sprite, featureSpriteIn(0xff00ffff)));
        QVERIFY(sameImage(run.tiles.featuresets[2].sprite, featureSprite(2)));
    }

    // Each row removes one file and states how far the load gets. Kinds load in the order ground,
    // feature, hill, zone, road, so the counts before the failing kind are complete and those
    // after it are 0.
    void partialLoads_data() {
        QTest::addColumn<QString>("removed"); // file removed from a copy of the tiny tileset
        QTest::addColumn<QString>("loaded");  // counts g,f,h,z,r after the load
        QTest::addColumn<QString>("fields");  // pictures of the failing entry: 1 set, 0 null

        // No sets are loaded, yet partialLoads() still expects the fixed pictures, so these must
        // be read before the information file.
        QTest::newRow("information file") << u"QORtiles.inf"_s << u"0,0,0,0,0"_s << u""_s;
        QTest::newRow("fixed icon") << u"icons/lower.bmp"_s << u"0,0,0,0,0"_s << u""_s;
        // The count is 2 although the second ground failed: the entry is added before its pictures
        // are read and stays in the list. Its sprite is read first, then the icon, then the
        // toolbar picture.
        QTest::newRow("ground icon")
            << u"icons/ground1.bmp"_s << u"2,0,0,0,0"_s << u"sprite 1 icon 0 toolbar 0"_s;
        QTest::newRow("feature mask")
            << u"masks/feature0.bmp"_s << u"3,1,0,0,0"_s << u"sprite 1 mask 0 icon 0 toolbar 0"_s;
        QTest::newRow("hill mask sheet")
            << u"masks/hill0.bmp"_s << u"3,7,1,0,0"_s << u"sprites 1 masks 0"_s;
        QTest::newRow("zone tool bar picture") << u"toolbar/zoneicon1.bmp"_s << u"3,7,1,2,0"_s
                                               << u"sprites 1 masks 1 icon 1 toolbar 0"_s;
        // Unlike grounds and features, roads read the toolbar picture before the icon; the next
        // row, with the icon missing, shows the toolbar picture present.
        QTest::newRow("road mask sheet")
            << u"masks/road1.bmp"_s << u"3,7,1,2,2"_s << u"sprites 1 masks 0 toolbar 0 icon 0"_s;
        QTest::newRow("road icon")
            << u"icons/road0.bmp"_s << u"3,7,1,2,1"_s << u"sprites 1 masks 1 toolbar 1 icon 0"_s;
    }

    void partialLoads() {
        QFETCH(QString, removed);
        QFETCH(QString, loaded);
        QFETCH(QString, fields);
        QTemporaryDir dir;
        QCOMPARE(writeTinyTileset(dir.path()), QString());
        const QString folder = dir.path() + u'/';
        QVERIFY(QFile::remove(folder + removed));

        const LoadRun run = runLoad(folder);
        QVERIFY(run.error);
        // A missing information file has its own wording; a missing picture gives the general
        // message for files that cannot be opened.
        const QString expectedError = removed == u"QORtiles.inf"
                                          ? QStringLiteral("File not found: ") + folder + removed
                                          : QStringLiteral("Cannot open file ") + folder + removed;
        QCOMPARE(*run.error, expectedError);
        const Tileset& t = run.tiles;
        QCOMPARE(QStringLiteral("%1,%2,%3,%4,%5")
                     .arg(t.ground_count())
                     .arg(t.feature_count())
                     .arg(t.hill_count())
                     .arg(t.zone_count())
                     .arg(t.road_count()),
                 loaded);
        // The fixed pictures before the failing one are kept.
        QVERIFY(!t.ground_mask.isNull() && !t.raise_icon.isNull());
        // In the other rows the lower icon must be present, so this one check covers both its loss
        // and its survival.
        QCOMPARE(t.lower_icon.isNull(), removed == u"icons/lower.bmp");

        // Turns a picture into the 1 or 0 used in the `fields` column.
        auto has = [](const QImage& i) { return i.isNull() ? 0 : 1; };
        // Stays empty for the information file and the fixed icon, which belong to no set. In the
        // other rows the failing entry is the last of its list, so back() finds it. Sheets are
        // judged by sprite(6, 4), the highest-numbered piece, and mask(1, 1), the lowest, which
        // shows that all sprites are cut before any mask.
        QString got;
        if (removed.contains(u"ground"))
            got = QStringLiteral("sprite %1 icon %2 toolbar %3")
                      .arg(has(t.groundsets.back().sprite))
                      .arg(has(t.groundsets.back().icon))
                      .arg(has(t.groundsets.back().toolbar));
        else if (removed.contains(u"feature"))
            got = QStringLiteral("sprite %1 mask %2 icon %3 toolbar %4")
                      .arg(has(t.featuresets.back().sprite))
                      .arg(has(t.featuresets.back().mask))
                      .arg(has(t.featuresets.back().icon))
                      .arg(has(t.featuresets.back().toolbar));
        else if (removed.contains(u"hill"))
            got = QStringLiteral("sprites %1 masks %2")
                      .arg(has(t.hillsets.back().sprite(6, 4)))
                      .arg(has(t.hillsets.back().mask(1, 1)));
        else if (removed.contains(u"zone"))
            got = QStringLiteral("sprites %1 masks %2 icon %3 toolbar %4")
                      .arg(has(t.zonesets.back().sprite(6, 4)))
                      .arg(has(t.zonesets.back().mask(1, 1)))
                      .arg(has(t.zonesets.back().icon))
                      .arg(has(t.zonesets.back().toolbar));
        else if (removed.contains(u"road"))
            got = QStringLiteral("sprites %1 masks %2 toolbar %3 icon %4")
                      .arg(has(t.roadsets.back().sprite(7)))
                      .arg(has(t.roadsets.back().mask(1)))
                      .arg(has(t.roadsets.back().toolbar))
                      .arg(has(t.roadsets.back().icon));
        QCOMPARE(got, fields);
        // A failed zone keeps its name but not the options that follow its previews.
        if (removed.contains(u"zone"))
            QCOMPARE(t.zonesets.back().name, QStringLiteral("Zone 1"));
    }

    void badPictureEndsTheLoad_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        QImage red = solidImage(59, 51, 0xffff0000);
        QByteArray png;
        {
            // The inner block ends the buffer's life before its bytes are used for a row.
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            red.save(&buffer, "PNG");
        }
        // A sound picture in another format is refused as well: the content has to be a Windows
        // bitmap, whatever the reader behind it could decode.
        QTest::newRow("PNG named .bmp") << png << u"Bitmap image is not valid"_s;
        QTest::newRow("empty file") << QByteArray() << u"Bitmap image is not valid"_s;
        QTest::newRow("text") << QByteArray("not a picture\r\n") << u"Bitmap image is not valid"_s;
    }

    void badPictureEndsTheLoad() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        QTemporaryDir dir;
        QCOMPARE(writeTinyTileset(dir.path()), QString());
        const QString folder = dir.path() + u'/';
        QVERIFY(writeFile(folder + QStringLiteral("sprites/ground1.bmp"), bytes));
        const LoadRun run = runLoad(folder);
        QVERIFY(run.error);
        // Only the first line of the message is compared, because the second holds the path and a
        // reason that varies with the bytes.
        QCOMPARE(run.error->section(u'\n', 0, 0), message);
        QVERIFY(run.error->contains(folder + QStringLiteral("sprites/ground1.bmp")));
        // Ground 0 is complete and ground 1 is present but has no sprite, the same partial state
        // that partialLoads() checks for missing files.
        QCOMPARE(run.tiles.ground_count(), 2);
        QVERIFY(run.tiles.groundsets[1].sprite.isNull());
    }

    void folderWithBackslashesAndOtherCase() {
        // A tileset made on Windows: names differ in case from the information file,
        // and the folder prefix ends in a backslash.
        QTemporaryDir dir;
        QCOMPARE(writeTinyTileset(dir.path()), QString());
        const QString folder = dir.path() + u'/';
        QVERIFY(QFile::rename(folder + QStringLiteral("icons/Raise.bmp"),
                              folder + QStringLiteral("icons/RAISE.BMP")));
        // The folder itself changes case too, so the renames and look-ups that follow must use
        // "Sprites". The loader still asks for the spelling it builds itself and has to match each
        // part of the path without regard to case.
        QVERIFY(QDir(folder).rename(QStringLiteral("sprites"), QStringLiteral("Sprites")));
        QVERIFY(QFile::rename(folder + QStringLiteral("Sprites/ground2.bmp"),
                              folder + QStringLiteral("Sprites/Ground2.Bmp")));
        QVERIFY(QFile::rename(folder + QStringLiteral("QORtiles.inf"),
                              folder + QStringLiteral("qortiles.INF")));
        // Outside Windows a backslash is an ordinary character in a file name, so this works only
        // if the loader turns it into a separator.
        const LoadRun run = runLoad(dir.path() + u'\\');
        QVERIFY2(!run.error, qPrintable(run.error.value_or(QString())));
        QCOMPARE(run.tiles.ground_count(), 3);
        // This picture was reached through a renamed folder and a renamed file, and the raise icon
        // below through a changed extension.
        QVERIFY(sameImage(run.tiles.groundsets[2].sprite, groundSprite(2)));
        QVERIFY(sameImage(run.tiles.raise_icon, solidImage(65, 57, fixedIconColour(1))));
    }

    void garbageNeverCrashes() {
        // Random bytes with headers sprinkled in: the load either ends cleanly or stops
        // at a picture it cannot read, never anything else.
        QRandomGenerator random(1234);
        // Headers end in a bare CR, which is enough to end a line. "ground0" and "-" are values
        // that can succeed, so some records get past their first picture and reach deeper code.
        const QByteArray headers[] = {"[GROUND]\r", "[FEATURE]\r", "[HILL]\r", "[ZONE]\r",
                                      "[ROAD]\r",   "\r\n",        "-\r",      "ground0\r"};
        for (int round = 0; round < 40; ++round) {
            QByteArray bytes;
            // Between 1 and 59 pieces; about a third come from the list and the rest are runs of 1
            // to 11 random bytes.
            const int pieces = int(random.bounded(1, 60));
            for (int i = 0; i < pieces; ++i) {
                if (random.bounded(3) == 0)
                    bytes += headers[random.bounded(int(std::size(headers)))];
                else
                    for (int n = int(random.bounded(1, 12)); n > 0; --n)
                        bytes += char(random.bounded(256));
            }
            writeInfo(bytes);
            const LoadRun run = runLoad(folder_);
            // Only these two messages are acceptable. "File not found" is not, because the
            // information file has just been written.
            if (run.error)
                QVERIFY2(run.error->startsWith(u"Cannot open file ") ||
                             run.error->startsWith(u"Bitmap image is not valid"),
                         qPrintable(*run.error));
            // The limits must hold for any input: zone 0 plus ten zones, and ten roads.
            QVERIFY(run.tiles.zone_count() <= 11 && run.tiles.road_count() <= 10);
        }
    }

    void loadingAgainStartsFromEmpty() {
        writeInfo(G("ground0", "Zero"));
        LoadRun run = runLoad(folder_);
        // Loads a second time into the same tileset, now without progress callbacks. If the old
        // content were kept, the list would read "Zero", "Zero".
        QVERIFY(!Loadgraphics(folder_, run.tiles));
        QCOMPARE(names(run.tiles.groundsets), QStringList{u"Zero"_s});
    }

    void defaultTilesetLoadsWithoutWarnings() {
        // The folder comes from a macro set by the build and is passed on as it stands.
        const QString folder = QStringLiteral(QOR_DEFAULT_TILESET_DIR);
        const LoadRun run = runLoad(folder);
        QVERIFY2(!run.error, qPrintable(run.error.value_or(QString())));
        // No notes means that every zone index in the shipped tileset is in range and that neither
        // the zone nor the road limit is reached.
        QCOMPARE(run.notes(), QStringList());
        const Tileset& t = run.tiles;
        // The fixed positions the tool box and the drawing rely on.
        QVERIFY(t.ground_count() >= 3);
        // These minimums are the counts that the default TinyTilesetOptions use, so the small
        // tileset and the real one meet the same conditions.
        QVERIFY(t.feature_count() >= 7);
        QVERIFY(t.hill_count() >= 1);
        QVERIFY(t.zone_count() >= 2);
        QVERIFY(t.road_count() >= 2);
        QCOMPARE(t.ground_mask.size(), QSize(59, 51));
        // Each road set must have all seven pieces at full hex size; a sheet that was not cut
        // would give null pictures of size 0 by 0.
        for (const roadset& r : t.roadsets)
            for (int k = 1; k <= 7; ++k)
                QCOMPARE(r.sprite(k).size(), QSize(59, 51));
    }
};

// Runs with a core application only: QImage needs no display, so the test also works on a machine
// without one.
QTEST_GUILESS_MAIN(TestLoadgraphics)
#include "test_loadgraphics.moc"
