// SPDX-License-Identifier: MIT
#include "view/printlength.h"

#include <QTest>

using namespace qor;

// Runs parse_length_mm over a table of texts, each paired with the millimetres it must give or
// with no value where it must be refused. Qt Test calls lengths() once for each row that
// lengths_data() adds. The optional is declared as a metatype because test columns carry their
// values by metatype.
Q_DECLARE_METATYPE(std::optional<double>)

class TestPrintLength : public QObject {
    Q_OBJECT

private slots:
    void lengths_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<double>>("mm");
        const std::optional<double> none;
        QTest::newRow("millimetres") << QStringLiteral("16mm") << std::optional(16.0);
        // Inches count 25.4 mm each: 1.25 * 25.4 = 31.75.
        QTest::newRow("inches with decimals") << QStringLiteral("1.25in") << std::optional(31.75);
        QTest::newRow("a space before the unit") << QStringLiteral("6 mm") << std::optional(6.0);
        QTest::newRow("19 mm") << QStringLiteral("19 mm") << std::optional(19.0);
        QTest::newRow("one inch") << QStringLiteral("1in") << std::optional(25.4);
        QTest::newRow("upper-case unit") << QStringLiteral("1.5IN") << std::optional(38.1);
        QTest::newRow("spaces around") << QStringLiteral("  12.5 mm ") << std::optional(12.5);
        QTest::newRow("leading point") << QStringLiteral(".5in") << std::optional(12.7);
        // Zero gives no value rather than 0.0, so callers need not treat it as a length.
        QTest::newRow("zero") << QStringLiteral("0mm") << none;
        QTest::newRow("zero point zero") << QStringLiteral("0.0in") << none;
        QTest::newRow("negative") << QStringLiteral("-16mm") << none;
        QTest::newRow("no unit") << QStringLiteral("16") << none;
        QTest::newRow("centimetres") << QStringLiteral("2cm") << std::optional(20.0);
        QTest::newRow("centimetres with decimals")
            << QStringLiteral("1.6 CM") << std::optional(16.0);
        QTest::newRow("unknown unit") << QStringLiteral("16pt") << none;
        // A lone "m" must not pass as a shortened "mm".
        QTest::newRow("metres") << QStringLiteral("1m") << none;
        QTest::newRow("comma decimals") << QStringLiteral("1,25in") << none;
        QTest::newRow("two points") << QStringLiteral("1.2.5mm") << none;
        QTest::newRow("unit only") << QStringLiteral("mm") << none;
        QTest::newRow("empty") << QString() << none;
        QTest::newRow("trailing junk") << QStringLiteral("16mmx") << none;
        QTest::newRow("exponent") << QStringLiteral("1e2mm") << none;
        QTest::newRow("two numbers") << QStringLiteral("16 19mm") << none;
    }
    void lengths() {
        QFETCH(QString, text);
        QFETCH(std::optional<double>, mm);
        const std::optional<double> got = parse_length_mm(text);
        // A mismatch returns from the test here, so *got below is never read while empty.
        QCOMPARE(got.has_value(), mm.has_value());
        // Converted values are compared within 1e-9 because the multiplication may round.
        if (mm)
            QVERIFY2(qAbs(*got - *mm) < 1e-9, qPrintable(QString::number(*got)));
    }
};

QTEST_MAIN(TestPrintLength)
#include "test_printlength.moc"
