// SPDX-License-Identifier: MIT
#include "tileset/zoneoption.h"

#include <QTest>

using namespace qor;
using namespace Qt::StringLiterals;

// Checks how the text of a zone option becomes a number: parse_zone_option gives a signed int, and
// option_byte reduces it to the byte an index option stores. Each row holds the text and both
// expected results, so a failure shows which step went wrong.
class TestZoneOption : public QObject {
    Q_OBJECT

private slots:
    void parse_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("byte"); // what an index option stores

        QTest::newRow("zero") << u"0"_s << 0 << 0;
        QTest::newRow("plain") << u"4"_s << 4 << 4;
        QTest::newRow("leading blanks") << u"   7"_s << 7 << 7;
        QTest::newRow("leading tab") << u"\t7"_s << 7 << 7;
        QTest::newRow("plus sign") << u"+3"_s << 3 << 3;
        QTest::newRow("minus one") << u"-1"_s << -1 << 255;
        QTest::newRow("256 wraps to 0") << u"256"_s << 256 << 0;
        // Only the low eight bits are stored: 261 - 256 = 5.
        QTest::newRow("261 stores 5") << u"261"_s << 261 << 5;
        QTest::newRow("dollar hex") << u"$1F"_s << 31 << 31;
        QTest::newRow("x hex") << u"x10"_s << 16 << 16;
        QTest::newRow("X hex") << u"Xff"_s << 255 << 255;
        QTest::newRow("0x hex") << u"0x2a"_s << 42 << 42;
        QTest::newRow("0X hex") << u"0XA"_s << 10 << 10;
        // The sign comes before the hex prefix; -16 + 256 = 240.
        QTest::newRow("negative hex") << u"-$10"_s << -16 << 240;
        // Hex digits fill the 32 bits as they are, while the oversized decimals below are clamped.
        QTest::newRow("hex as a 32-bit pattern") << u"$FFFFFFFF"_s << -1 << 255;
        QTest::newRow("0x without digits is 0") << u"0xg"_s << 0 << 0;
        QTest::newRow("leading digits only") << u"12abc"_s << 12 << 12;
        QTest::newRow("decimal stops at a hex letter") << u"12f"_s << 12 << 12;
        QTest::newRow("trailing blanks") << u"5  "_s << 5 << 5;
        QTest::newRow("no digits") << u"abc"_s << 0 << 0;
        QTest::newRow("empty") << u""_s << 0 << 0;
        QTest::newRow("sign only") << u"-"_s << 0 << 0;
        // Blanks are skipped before the sign but not after it.
        QTest::newRow("blank between sign and digits") << u"- 5"_s << 0 << 0;
        QTest::newRow("huge decimal saturates") << u"99999999999"_s << 2147483647 << 255;
        // Written as a subtraction because 2147483648 does not fit an int, and the column holds
        // int.
        QTest::newRow("huge negative saturates") << u"-99999999999"_s << -2147483647 - 1 << 0;
    }

    void parse() {
        QFETCH(QString, line);
        QFETCH(int, value);
        QFETCH(int, byte);
        QCOMPARE(parse_zone_option(line), value);
        QCOMPARE(int(option_byte(parse_zone_option(line))), byte);
    }
};

QTEST_GUILESS_MAIN(TestZoneOption)
#include "test_zoneoption.moc"
