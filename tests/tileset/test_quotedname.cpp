// SPDX-License-Identifier: MIT
#include "tileset/quotedname.h"

#include <QTest>

using namespace qor;

// Pins how quoted_name shortens text: a name of up to kMaxQuotedName UTF-16 units comes back
// unchanged, while a longer one keeps its start and its end around three dots. Qt Test runs the
// first check once for each row of its _data table. The second check uses names built from
// surrogate pairs, where a cut at a fixed offset could leave an invalid string.
class TestQuotedName : public QObject {
    Q_OBJECT

private slots:
    void cutsOnlyLongNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        const QString limit(kMaxQuotedName, u'a');
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("short path")
            << QStringLiteral("/t/sprites/grass.bmp") << QStringLiteral("/t/sprites/grass.bmp");
        QTest::newRow("exactly the limit") << limit << limit;
        const QString folder = QStringLiteral("/tiles/sprites/");
        // The expected result fills the limit exactly: 60 units of tail (56 letters plus the 4 of
        // ".bmp"), 3 dots, and a head that begins with the 15 units of the folder.
        const QString long_name = folder + QString(1000000, u'n') + QStringLiteral(".bmp");
        QTest::newRow("a million characters")
            << long_name
            << folder + QString(kMaxQuotedName - 60 - 3 - folder.size(), u'n') +
                   QStringLiteral("...") + QString(56, u'n') + QStringLiteral(".bmp");
    }
    void cutsOnlyLongNames() {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        const QString quoted = quoted_name(name);
        QCOMPARE(quoted, expected);
        QVERIFY(quoted.size() <= kMaxQuotedName);
    }

    void neverSplitsACharacter() {
        // Characters outside the basic plane take two UTF-16 units: a cut between them
        // would leave half a character.
        const QString clef = QString::fromUcs4(U"\U0001D11E");
        // One letter before or after moves the pairs across both places of the cut.
        for (int before = 0; before < 2; ++before) {
            for (int after = 0; after < 2; ++after) {
                const QString name =
                    QString(before, u'a') + clef.repeated(500) + QString(after, u'b');
                const QString quoted = quoted_name(name);
                QVERIFY(quoted.size() <= kMaxQuotedName);
                QVERIFY(quoted.isValidUtf16());
                // The dots prove that the name, 1000 to 1002 units long, really was cut; an uncut
                // name would pass the two checks above without testing anything.
                QVERIFY(quoted.contains(QStringLiteral("...")));
            }
        }
    }
};

QTEST_APPLESS_MAIN(TestQuotedName)
#include "test_quotedname.moc"
