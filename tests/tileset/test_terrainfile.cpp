// SPDX-License-Identifier: MIT
// The tileset's terrain file (QORterrain.inf): what its lines give the sets, a warning
// with the line number for every line it cannot take, and its place in the tileset load:
// optional, found in any letter case, read after the sets; the default tileset's heights.
#include "support/fileio.h"
#include "support/tilesetfixture.h"
#include "tileset/loadgraphics.h"
#include "tileset/terrainfile.h"

#include <QTemporaryDir>
#include <QTest>

using namespace qor;
using namespace qor::test;

namespace {

/// The sets the cases name: two grounds, features with a shared, a folded and a colon
/// name, two hexsides.
TerrainSetNames names() {
    TerrainSetNames n;
    n.grounds = {QStringLiteral("Clear"), QStringLiteral("Rough")};
    // The order is the contract: `heights()` prints sets by index, so "Woods" is 2 and "woods" is
    // 3. Those two differ only in letter case, which lets rows tell an exact match from a folded
    // one. Adding or moving a name changes the expected string of every row.
    n.features = {QStringLiteral("Light Woods"), QStringLiteral("Heavy Woods"),
                  QStringLiteral("Woods"),       QStringLiteral("woods"),
                  QStringLiteral("Odd: Name"),   QStringLiteral("For\u00eat")};
    n.hexsides = {QStringLiteral("Stone Wall"), QStringLiteral("Cliff")};
    return n;
}

/// Heights as "g0 g1 | f0 f1 f2 f3 f4 f5 | h0 h1", crest written "c".
QString heights(const TilesetTerrain& t) {
    QStringList parts;
    const auto list = [](const std::vector<SetTerrain>& sets) {
        QStringList out;
        // A crest set prints only "c", so a height stored beside the flag would not show in this
        // text.
        for (const SetTerrain& s : sets)
            out << (s.crest ? QStringLiteral("c") : QString::number(s.height));
        return out.join(u' ');
    };
    return list(t.grounds) + QStringLiteral(" | ") + list(t.features) + QStringLiteral(" | ") +
           list(t.hexsides);
}

// What a file with no accepted line gives: two grounds, six features and two hexsides, all 0. The
// counts must match `names()`.
const QString kNone = QStringLiteral("0 0 | 0 0 0 0 0 0 | 0 0");

} // namespace

// Qt Test runs each private slot as a test, except that a slot ending in `_data` fills the table
// for the slot it is named after: `lines_data()` gives `lines()` its rows.
class TestTerrainFile : public QObject {
    Q_OBJECT
private slots:
    void lines_data();
    void lines();
    void lineEnds();
    void manyWarningsAreCounted();
    void heightText();
    void loadsWithTheTileset();
    void optionalAndFoundInAnyCase();
    void tooLargeIsNotRead();
    void defaultTilesetHeights();
};

void TestTerrainFile::lines_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("heights");
    QTest::addColumn<QStringList>("warnings");
    const auto row = [](const char* name, const char* file, const QString& heights,
                        QStringList warnings = {}) {
        // The file text ends at its first NUL, since it arrives as a C string. A row that passes
        // no warnings demands that there are none.
        QTest::newRow(name) << QByteArray(file) << heights << warnings;
    };
    const auto w = [](int line, const char* text) {
        // The text goes in with the second `arg()`, after the line number, so a percent sign in it
        // would not be taken for a place marker.
        return QStringLiteral("QORterrain.inf line %1: %2").arg(line).arg(QString::fromUtf8(text));
    };

    // Heights are kept in hundredths of a level: 0.25 becomes 25 and 2.5 becomes 250. The row also
    // varies the spacing around colons, equals signs and section names, and the case of
    // "[feature]" and "Crest", all without a warning.
    row("every kind, comments and blanks",
        "# heights\r\n\r\n[GROUND]\r\nRough: height = 0.25\r\n  # indented comment\r\n"
        "[feature]\r\n  Light Woods :height=1\r\nHeavy Woods: height = 2.5\r\n"
        "[ HEXSIDE ]\r\nStone Wall: height = 0.5\r\nCliff: height = Crest\r\n",
        QStringLiteral("0 25 | 100 250 0 0 0 0 | 50 c"));
    row("a name in another letter case", "[FEATURE]\nheavy woods: height = 2\n",
        QStringLiteral("0 0 | 0 200 0 0 0 0 | 0 0"));
    // "woods" also folds to "Woods" at index 2, yet only index 3 may change: an exact match ends
    // the search.
    row("an exact name before a folded one", "[FEATURE]\nwoods: height = 1\n",
        QStringLiteral("0 0 | 0 0 0 100 0 0 | 0 0"));
    // "WOODS" matches neither name exactly, so both folded matches, 2 and 3, take 300.
    row("a name several sets share (folded)", "[FEATURE]\nWOODS: height = 3\n",
        QStringLiteral("0 0 | 0 0 300 300 0 0 | 0 0"));
    // Indexes count from 0: "set 1" is Heavy Woods and "Set  4" is "Odd: Name". The word's case
    // and the extra space do not matter.
    row("a set by its index", "[FEATURE]\nset 1: height = 2\nSet  4: height = 1\n",
        QStringLiteral("0 0 | 0 200 0 0 100 0 | 0 0"));
    // Cutting at the first colon would look for a set called "Odd", so the name has to reach up to
    // the later colon.
    row("a name with a colon", "[FEATURE]\nOdd: Name: height = 1\n",
        QStringLiteral("0 0 | 0 0 0 0 100 0 | 0 0"));
    // The lone byte EA is not valid UTF-8 here, so the name has to be read as Latin-1 to match.
    // The C++ escape ends before "t", which is not a hex digit.
    row("a Latin-1 name", "[FEATURE]\nFor\xeat: height = 2\n",
        QStringLiteral("0 0 | 0 0 0 0 0 200 | 0 0"));
    row("a UTF-8 name", "[FEATURE]\nFor\xc3\xaat: height = 2\n",
        QStringLiteral("0 0 | 0 0 0 0 0 200 | 0 0"));
    // The later height replaces the first, 100 giving way to 200, and the warning names both
    // lines.
    row("the same set twice: the later line counts",
        "[FEATURE]\nLight Woods: height = 1\nLight Woods: height = 2\n",
        QStringLiteral("0 0 | 200 0 0 0 0 0 | 0 0"),
        {w(3, "\"Light Woods\" already has a height from line 2; this line counts")});
    row("no such set", "[FEATURE]\nHeavy Wods: height = 2\n", kNone,
        {w(2, "no feature set is named \"Heavy Wods\"")});
    // With two hexside sets the valid indexes are 0 and 1, so 2 is the first one refused.
    row("no such index", "[HEXSIDE]\nset 2: height = 1\n", kNone,
        {w(2, "there is no hexside set 2: the tileset has 2")});
    row("a line before any section", "Light Woods: height = 1\n[FEATURE]\n", kNone,
        {w(1, "a line before any section; begin with one of [GROUND], [FEATURE], [ZONE], "
              "[ROAD], [HEXSIDE], [RULES]")});
    // One warning at the header stands for both lines under it; they get none of their own. The
    // next known header ends the skipping.
    row("an unknown section is skipped whole",
        "[ROADS]\nRoad: height = 1\nRiver: height = 0\n[FEATURE]\nWoods: height = 1\n",
        QStringLiteral("0 0 | 0 0 100 0 0 0 | 0 0"),
        {w(1, "unknown section \"[ROADS]\"; its lines are skipped (known: [GROUND], [FEATURE], "
              "[ZONE], [ROAD], [HEXSIDE], [RULES])")});
    // The Woods line below is dropped without a second warning, so a broken header skips its lines
    // as an unknown one does.
    row("a header without its bracket", "[FEATURE\nWoods: height = 1\n", kNone,
        {w(1, "a section header ends in \"]\": \"[FEATURE\"")});
    row("no colon", "[FEATURE]\nWoods height 1\n", kNone,
        {w(2, "no colon: write the set's name, a colon, then its properties (\"Heavy Woods: "
              "height = 2\")")});
    row("no name", "[FEATURE]\n: height = 1\n", kNone, {w(2, "no set named before the colon")});
    row("a property without a value", "[FEATURE]\nWoods: height\n", kNone,
        {w(2, "a property is \"key = value\", not \"height\"")});
    // The comma at the end leaves an empty property behind it. That costs a warning but not the
    // height already given on the line.
    row("an empty property, the others still count", "[FEATURE]\nWoods: height = 1,\n",
        QStringLiteral("0 0 | 0 0 100 0 0 0 | 0 0"), {w(2, "an empty property for \"Woods\"")});
    row("an unknown property, the others still count",
        "[FEATURE]\nWoods: colour = green, height = 1\n",
        QStringLiteral("0 0 | 0 0 100 0 0 0 | 0 0"),
        {w(2, "unknown property \"colour\" (known: height, building, passable)")});
    // The shared start of the message for grounds and features. Each row adds the refused value in
    // quotes; the joined bytes live until the row's full expression ends, long enough for `w` to
    // turn them into a QString.
    const char* bad_value =
        "height takes a number of levels from 0 to 100 with at most two decimals, not ";
    row("three decimals", "[FEATURE]\nWoods: height = 1.255\n", kNone,
        {w(2, (QByteArray(bad_value) + "\"1.255\"").constData())});
    row("below 0", "[FEATURE]\nWoods: height = -1\n", kNone,
        {w(2, (QByteArray(bad_value) + "\"-1\"").constData())});
    row("past 100", "[FEATURE]\nWoods: height = 100.01\n", kNone,
        {w(2, (QByteArray(bad_value) + "\"100.01\"").constData())});
    // The upper limit is included: 100 levels are stored as 10000, while 100.01 in the row before
    // is refused.
    row("100 itself", "[FEATURE]\nWoods: height = 100\n",
        QStringLiteral("0 0 | 0 0 10000 0 0 0 | 0 0"));
    row("not a number", "[GROUND]\nClear: height = tall\n", kNone,
        {w(2, (QByteArray(bad_value) + "\"tall\"").constData())});
    // Crest is a value for hexsides only, so the message here does not offer it; the next row's
    // message does.
    row("crest on a feature", "[FEATURE]\nWoods: height = crest\n", kNone,
        {w(2, (QByteArray(bad_value) + "\"crest\"").constData())});
    row("a bad hexside height names crest", "[HEXSIDE]\nCliff: height = high\n", kNone,
        {w(2, "height takes a number of levels from 0 to 100 with at most two decimals, or "
              "crest, not \"high\"")});
}

void TestTerrainFile::lines() {
    QFETCH(QByteArray, file);
    QFETCH(QString, heights);
    QFETCH(QStringList, warnings);
    const TilesetTerrain t = read_terrain_file(file, names());
    // Holds for every row, even those where no line was accepted: the flag says a file was read,
    // not that it set a height.
    QVERIFY(t.from_file);
    // The leading `::` reaches the helper function, because the fetched column `heights` hides it
    // in this scope.
    QCOMPARE(::heights(t), heights);
    QCOMPARE(t.warnings, warnings);
}

// CR LF, LF and CR all end lines, in one file too: the line numbers count them alike.
void TestTerrainFile::lineEnds() {
    const TilesetTerrain t =
        read_terrain_file("[FEATURE]\r\nWoods: height = 1\rBad\nHeavy Woods: height = 2", names());
    QCOMPARE(heights(t), QStringLiteral("0 0 | 0 200 100 0 0 0 | 0 0"));
    // A failed QCOMPARE leaves the method, so the index below is reached only when there is a
    // warning to read.
    QCOMPARE(t.warnings.size(), 1);
    QVERIFY(t.warnings[0].startsWith(QStringLiteral("QORterrain.inf line 3: no colon")));
}

void TestTerrainFile::manyWarningsAreCounted() {
    QByteArray file = "[FEATURE]\n";
    // Twenty bad lines beyond the limit: the first `kMaxTerrainWarnings` keep their own warnings
    // and the rest become one closing line, hence limit + 1 in the list.
    for (int i = 0; i < kMaxTerrainWarnings + 20; ++i)
        file += "Nothing: height = 1\n";
    // A good line after the limit must still be applied; only the warnings are capped, not the
    // reading.
    file += "Woods: height = 2\n";
    const TilesetTerrain t = read_terrain_file(file, names());
    QCOMPARE(t.warnings.size(), kMaxTerrainWarnings + 1);
    QCOMPARE(t.warnings.back(), QStringLiteral("QORterrain.inf: 20 more lines were not taken"));
    QCOMPARE(t.features[2].height, 200);
}

void TestTerrainFile::heightText() {
    QCOMPARE(height_text(0), QStringLiteral("0"));
    QCOMPARE(height_text(50), QStringLiteral("0.5"));
    QCOMPARE(height_text(125), QStringLiteral("1.25"));
    QCOMPARE(height_text(300), QStringLiteral("3"));
    // Checks the sign and the zero inside the fraction: 105 hundredths are 1.05, not 1.5. The file
    // reader refuses heights below 0, so this case is tested directly.
    QCOMPARE(height_text(-105), QStringLiteral("-1.05"));
}

namespace {

/// A tiny tileset with two hexside sets and `terrain` as its terrain file (none when
/// null), loaded; the progress lines other than the sets' are in `notes`.
struct Loaded {
    Tileset tiles;
    // Empty when the load succeeded, otherwise the error text.
    std::optional<QString> error;
    QStringList notes;
};

// The set files and the terrain file must be on disk before the load, so the order here matters.
// The caller owns `dir` and keeps it alive meanwhile; `name` is unused when `terrain` is null.
Loaded load_with(const QTemporaryDir& dir, const char* terrain, const QString& name) {
    TinyTilesetOptions options;
    options.hexsides = 2;
    // QVERIFY cannot be used here, as it returns without a value and this function returns
    // `Loaded`. A setup failure therefore ends the whole run.
    if (const QString e = writeTinyTileset(dir.path(), options); !e.isEmpty())
        qFatal("%s", qPrintable(e));
    if (terrain)
        writeFile(dir.filePath(name), QByteArray(terrain));
    Loaded l;
    LoadProgress progress;
    // Captures `l` by reference, so the callback must not be used once this function has returned.
    progress.write = [&](const QString& text, int line) {
        if (line > 0 && !text.endsWith(u"' successfully loaded..."))
            l.notes << text;
    };
    l.error = Loadgraphics(dir.path() + u'/', l.tiles, progress);
    return l;
}

} // namespace

void TestTerrainFile::loadsWithTheTileset() {
    QTemporaryDir dir;
    const Loaded l =
        load_with(dir,
                  "[FEATURE]\r\nFeature 1: height = 1\r\nFeature 2: height = 2\r\n"
                  "[HEXSIDE]\r\nHexside 1: height = crest\r\nHexside 9: height = 1\r\n",
                  QStringLiteral("QORterrain.inf"));
    QVERIFY(!l.error);
    const TilesetTerrain& t = l.tiles.terrain;
    QVERIFY(t.from_file);
    // One entry per loaded set of each kind.
    QCOMPARE(t.grounds.size(), std::size_t(3));
    // The sizes follow the tiny tileset, not the file, which names only two features.
    QCOMPARE(t.features.size(), std::size_t(7));
    QCOMPARE(t.hexsides.size(), std::size_t(2));
    QCOMPARE(t.feature(1).height, 100);
    QCOMPARE(t.feature(2).height, 200);
    QVERIFY(t.hexside(1).crest);
    QVERIFY(!t.hexside(0).crest);
    // A set the lists do not hold has no height.
    QCOMPARE(t.feature(200).height, 0);
    // The bad line is a warning and a progress line; the load goes on.
    const QString warning =
        QStringLiteral("QORterrain.inf line 6: no hexside set is named \"Hexside 9\"");
    QCOMPARE(t.warnings, QStringList{warning});
    QCOMPARE(l.notes, QStringList{warning});
}

void TestTerrainFile::optionalAndFoundInAnyCase() {
    {
        QTemporaryDir dir;
        const Loaded l = load_with(dir, nullptr, QString());
        QVERIFY(!l.error);
        QVERIFY(!l.tiles.terrain.from_file);
        QVERIFY(l.tiles.terrain.warnings.isEmpty());
        QVERIFY(l.notes.isEmpty());
        // Without a file the lists still have an entry per set, each at its default, so lookups by
        // index need no special case.
        QCOMPARE(l.tiles.terrain.features.size(), std::size_t(7));
        for (const SetTerrain& s : l.tiles.terrain.features)
            QCOMPARE(s, SetTerrain{});
    }
    {
        // Made on Windows: the name in other letters.
        QTemporaryDir dir;
        const Loaded l =
            load_with(dir, "[FEATURE]\nFeature 0: height = 3\n", QStringLiteral("qorterrain.INF"));
        QVERIFY(l.tiles.terrain.from_file);
        QCOMPARE(l.tiles.terrain.feature(0).height, 300);
    }
}

void TestTerrainFile::tooLargeIsNotRead() {
    QTemporaryDir dir;
    // The text goes past the limit by the length of its first two lines. Those are valid and would
    // give Feature 0 a height of 300 if read, so the 0 below shows that nothing was taken from the
    // file.
    const QByteArray big =
        "[FEATURE]\nFeature 0: height = 3\n" + QByteArray(kMaxTerrainFileSize, '#');
    const Loaded l = load_with(dir, big.constData(), QStringLiteral("QORterrain.inf"));
    QVERIFY(!l.error);
    QCOMPARE(l.tiles.terrain.feature(0).height, 0);
    QCOMPARE(l.notes, QStringList{QStringLiteral(
                          "QORterrain.inf is too large to be a terrain file; it is not read")});
}

// The heights the default tileset carries, by set name; hexsides where the tileset has
// their sets (every name of its hexside sets must have one).
void TestTerrainFile::defaultTilesetHeights() {
    Tileset tiles;
    const auto error = Loadgraphics(QStringLiteral(QOR_DEFAULT_TILESET_DIR), tiles);
    QVERIFY2(!error, qPrintable(error.value_or(QString())));
    const TilesetTerrain& t = tiles.terrain;
    QVERIFY(t.from_file);
    QCOMPARE(t.warnings, QStringList());
    const std::map<QString, int> features = {{QStringLiteral("Rubble"), 0},
                                             {QStringLiteral("Light Woods"), 100},
                                             {QStringLiteral("Heavy Woods"), 200},
                                             {QStringLiteral("Light Building"), 100},
                                             {QStringLiteral("Medium Building"), 200},
                                             {QStringLiteral("Heavy Building"), 300},
                                             {QStringLiteral("Reinforced Building"), 300},
                                             {QStringLiteral("Fortification"), 0},
                                             {QStringLiteral("Orchard"), 100}};
    // Compared before the loop, so a set added to or dropped from the tileset fails here. A
    // renamed set makes `at()` throw instead.
    QCOMPARE(tiles.feature_count(), int(features.size()));
    for (int k = 0; k < tiles.feature_count(); ++k)
        QCOMPARE(t.feature(k).height, features.at(tiles.featuresets[std::size_t(k)].name));
    for (int k = 0; k < tiles.ground_count(); ++k) {
        QCOMPARE(t.ground(k).height, 0);
        QVERIFY(!t.ground(k).crest);
    }
    // Each value is height in hundredths, then the crest flag: Stone Wall is half a level, and
    // Cliff and Crest have the flag with height 0. The third member is left empty and not
    // compared.
    const std::map<QString, SetTerrain> hexsides = {
        {QStringLiteral("Stone Wall"), {50, false, {}}},
        {QStringLiteral("Hedge"), {100, false, {}}},
        {QStringLiteral("Bocage"), {150, false, {}}},
        {QStringLiteral("Wooden Fence"), {0, false, {}}},
        {QStringLiteral("Cliff"), {0, true, {}}},
        {QStringLiteral("Crest"), {0, true, {}}},
        {QStringLiteral("Stream"), {0, false, {}}},
        {QStringLiteral("River"), {0, false, {}}},
        {QStringLiteral("Bridge"), {0, false, {}}},
        {QStringLiteral("Ford"), {0, false, {}}}};
    // The count is not compared, unlike the features: names in the map may be missing from the
    // tileset, but not the other way round.
    for (int k = 0; k < tiles.hexside_count(); ++k) {
        const QString& name = tiles.hexsidesets[std::size_t(k)].name;
        // Comes before `at()`, so an unlisted name is reported by name rather than by an
        // exception.
        QVERIFY2(hexsides.count(name), qPrintable(name));
        QCOMPARE(t.hexside(k).height, hexsides.at(name).height);
        QCOMPARE(t.hexside(k).crest, hexsides.at(name).crest);
    }
}

// Runs the tests on a QCoreApplication, with no display needed. The moc output is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestTerrainFile)
#include "test_terrainfile.moc"
