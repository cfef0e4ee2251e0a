// SPDX-License-Identifier: MIT
#include "model/answerparse.h"
#include "model/newmap.h"

#include <QTest>

using namespace qor;

namespace {

// Builds a tileset that holds only zone sets, one per flag in list order, so a flag's position is
// its zone set's index: {false, true} gives set 0 off and set 1 on.
Tileset tilesetWithZones(std::initializer_list<bool> defaults) {
    Tileset t;
    for (bool on : defaults) {
        zoneset z;
        z.default_on = on;
        t.zonesets.push_back(z);
    }
    return t;
}

} // namespace

// Checks the two halves of making a map: the hex it is filled with, and the typed answers for its
// size and water level, which pass through parse_leading_int before the range checks see them.
class TestNewMap : public QObject {
    Q_OBJECT

private slots:
    // Four zone sets meet eleven zone flags. Zone 0 is on although its set says false, zones 1 to
    // 3 follow their sets, and zones 4 to 10 have no set and stay off.
    void blankHexTakesZoneDefaultsOfLoadedSets() {
        // Zone set 0 is switched off by default, yet the base zone is always on.
        const hexcell h = blank_hex(tilesetWithZones({false, true, false, true}));
        QCOMPARE(h.level, 100);
        QCOMPARE(h.ground, 0);
        QCOMPARE(h.feature, 255);
        QVERIFY(!h.level_tag);
        const bool zones[11] = {true,  true,  false, true,  false, false,
                                false, false, false, false, false};
        for (int k = 0; k < 11; ++k)
            QCOMPARE(h.zone[k], zones[k]);
        // Roads are numbered from 1 in both indices, unlike the zone array, which starts at 0.
        for (int r = 1; r <= 10; ++r)
            for (int s = 1; s <= 6; ++s)
                QVERIFY(!h.road(r, s));
    }

    // With no zone set to take a default from, zone 0 must still be on, so blank_hex cannot depend
    // on a first entry being there.
    void blankHexWithoutZoneSets() {
        const hexcell h = blank_hex(Tileset{});
        QVERIFY(h.zone[0]);
        for (int k = 1; k < 11; ++k)
            QVERIFY(!h.zone[k]);
    }

    // Qt Test calls this table first and then runs parseLeadingInt() once per row. An answer
    // without a leading number gives 0, not an error.
    void parseLeadingInt_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("value");
        QTest::newRow("plain") << QStringLiteral("10") << 10;
        QTest::newRow("leading blanks") << QStringLiteral("   12") << 12;
        QTest::newRow("text after") << QStringLiteral("12abc") << 12;
        QTest::newRow("blank after") << QStringLiteral("7 rows") << 7;
        QTest::newRow("empty") << QString() << 0;
        QTest::newRow("no number") << QStringLiteral("abc") << 0;
        QTest::newRow("negative") << QStringLiteral("-50") << -50;
        QTest::newRow("plus sign") << QStringLiteral("+3") << 3;
        QTest::newRow("sign alone") << QStringLiteral("-") << 0;
        // The number does not fit in an int; the result stops at the nearest limit instead of
        // wrapping round.
        QTest::newRow("huge saturates") << QStringLiteral("99999999999999") << 2147483647;
        // 2147483648 is too large for a 32-bit int, so it is negated as a long long and only then
        // converted.
        QTest::newRow("huge negative") << QStringLiteral("-99999999999999") << int(-2147483648LL);
    }
    void parseLeadingInt() {
        QFETCH(QString, answer);
        QFETCH(int, value);
        QCOMPARE(parse_leading_int(answer), value);
    }

    // Sizes run from 1 to 255 and water levels from -50 to 50, both ends included. "abc" parses to
    // 0, which is refused as a size but accepted as a water level. 257 would become 1 in eight
    // bits and look valid, so the checks must see the full int.
    void rangeChecks_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("sizeOk");
        QTest::addColumn<bool>("waterOk");
        QTest::newRow("0") << QStringLiteral("0") << false << true;
        QTest::newRow("1") << QStringLiteral("1") << true << true;
        QTest::newRow("50") << QStringLiteral("50") << true << true;
        QTest::newRow("51") << QStringLiteral("51") << true << false;
        QTest::newRow("255") << QStringLiteral("255") << true << false;
        QTest::newRow("256") << QStringLiteral("256") << false << false;
        QTest::newRow("257") << QStringLiteral("257") << false << false;
        QTest::newRow("abc") << QStringLiteral("abc") << false << true;
        QTest::newRow("-50") << QStringLiteral("-50") << false << true;
        QTest::newRow("-51") << QStringLiteral("-51") << false << false;
    }
    void rangeChecks() {
        QFETCH(QString, answer);
        QFETCH(bool, sizeOk);
        QFETCH(bool, waterOk);
        const int v = parse_leading_int(answer);
        QCOMPARE(!custom_width_error(v).has_value(), sizeOk);
        QCOMPARE(!custom_height_error(v).has_value(), sizeOk);
        QCOMPARE(!water_level_error(v).has_value(), waterOk);
        // The message is read only where an error is expected; dereferencing the empty optional of
        // a valid size would be undefined.
        if (!sizeOk) {
            QCOMPARE(*custom_width_error(v), QStringLiteral("Width must be between 1 and 255"));
            QCOMPARE(*custom_height_error(v), QStringLiteral("Height must be between 1 and 255"));
        }
        if (!waterOk)
            QCOMPARE(*water_level_error(v),
                     QStringLiteral("Water Level must be within the range -50 to 50."));
    }
};

QTEST_GUILESS_MAIN(TestNewMap)
#include "test_newmap.moc"
