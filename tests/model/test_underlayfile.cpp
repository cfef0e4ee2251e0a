// SPDX-License-Identifier: MIT
#include "model/underlayfile.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace qor;

namespace {

// Opacity 75 and shown false differ from the reader's defaults of 50 and true, so a field lost on
// the way to the file shows up in a comparison. QTransform takes its arguments as m11, m12, m21,
// m22, dx, dy, which puts the two x factors, 0.8 and 0.02, first and third.
Underlay aligned(const QString& image) {
    Underlay u;
    u.image_path = image;
    // map x = 0.8 x + 0.02 y + 12.5, map y = -0.03 x + 0.81 y - 7.25
    u.transform = QTransform(0.8, -0.03, 0.02, 0.81, 12.5, -7.25);
    u.map_opacity = 75;
    u.shown = false;
    // Each entry pairs a position in the image with the hex it belongs to, column before row.
    u.points = {{{40.5, 30.5}, {1, 1}}, {{600.25, 20}, {15, 1}}, {{45, 720.5}, {1, 17}}};
    return u;
}

QByteArray json(const QJsonObject& o) {
    return QJsonDocument(o).toJson();
}

// The smallest set of fields the reader accepts; opacity, shown and points are optional. The
// refusal rows alter one field of it at a time, so that field alone accounts for the error. The
// transform is the identity in the file's order: x = 1x + 0y + 0, y = 0x + 1y + 0.
QJsonObject good_fields() {
    return {{QStringLiteral("format"), QStringLiteral("qor-underlay")},
            {QStringLiteral("version"), 1},
            {QStringLiteral("image"), QStringLiteral("scan.png")},
            {QStringLiteral("transform"), QJsonArray{1, 0, 0, 0, 1, 0}}};
}

} // namespace

// Most tests pass bytes straight from serialize_underlay to parse_underlay, and files() repeats
// the trip on disk. Writer and reader must be given the same map folder, since the image path is
// stored relative to it. A result holds either an underlay or an error text, so each test checks
// the underlay before it uses it.
class TestUnderlayFile : public QObject {
    Q_OBJECT

private slots:
    void roundTrip() {
        const Underlay u = aligned(QStringLiteral("/maps/scans/board.png"));
        const QByteArray text = serialize_underlay(u, QStringLiteral("/maps"));
        // The last argument is the file name that error messages quote; a successful read does not
        // depend on it.
        const UnderlayReadResult read = parse_underlay(text, QStringLiteral("/maps"), u"x"_qs);
        QVERIFY2(read.underlay, qPrintable(read.error));
        QCOMPARE(*read.underlay, u);
        // The same text again, byte for byte.
        QCOMPARE(serialize_underlay(*read.underlay, QStringLiteral("/maps")), text);
    }

    /// The fields as the file documents them: the image relative to the map's folder,
    /// the transform as a b c d e f with map x = a x + b y + c, map y = d x + e y + f.
    void fieldsAsDocumented() {
        const Underlay u = aligned(QStringLiteral("/maps/scans/board.png"));
        const QJsonObject o =
            QJsonDocument::fromJson(serialize_underlay(u, QStringLiteral("/maps"))).object();
        QCOMPARE(o.value(u"format"_qs).toString(), u"qor-underlay"_qs);
        QCOMPARE(o.value(u"version"_qs).toInt(), 1);
        QCOMPARE(o.value(u"image"_qs).toString(), u"scans/board.png"_qs);
        const QJsonArray t = o.value(u"transform"_qs).toArray();
        QCOMPARE(t.size(), 6);
        // For (100, 200) map x is 80 + 4 + 12.5 = 96.5. Had the writer kept QTransform's own
        // argument order, the second factor would be -0.03 and the sum 86.5, so the unequal shears
        // expose a mix-up.
        const QPointF image(100, 200);
        const QPointF map = u.transform.map(image);
        QCOMPARE(t[0].toDouble() * image.x() + t[1].toDouble() * image.y() + t[2].toDouble(),
                 map.x());
        QCOMPARE(t[3].toDouble() * image.x() + t[4].toDouble() * image.y() + t[5].toDouble(),
                 map.y());
        QCOMPARE(o.value(u"opacity"_qs).toInt(), 75);
        QCOMPARE(o.value(u"shown"_qs).toBool(), false);
        // The second point sits on column 15, row 1; unequal numbers make swapped fields visible.
        const QJsonObject p = o.value(u"points"_qs).toArray().at(1).toObject();
        QCOMPARE(p.value(u"column"_qs).toInt(), 15);
        QCOMPARE(p.value(u"row"_qs).toInt(), 1);
        QCOMPARE(p.value(u"x"_qs).toDouble(), 600.25);
    }

    /// An image beside or below the map is named from the map's folder, one elsewhere
    /// through "..": map and scan can move together.
    void imagePathRelativeToTheMap_data() {
        QTest::addColumn<QString>("image");
        QTest::addColumn<QString>("written");
        QTest::newRow("beside") << "/maps/board.jpg"
                                << "board.jpg";
        // The blank is stored as it is, not percent-encoded as in a URL.
        QTest::newRow("below") << "/maps/scans/a b.png"
                               << "scans/a b.png";
        QTest::newRow("elsewhere") << "/home/scans/b.tif"
                                   << "../home/scans/b.tif";
        // Qt treats a path that starts with a colon as a resource path, so this relative name
        // needs care when it is joined to the folder again.
        QTest::newRow("named with a colon first") << "/maps/:scan.png"
                                                  << ":scan.png";
    }
    void imagePathRelativeToTheMap() {
        QFETCH(QString, image);
        QFETCH(QString, written);
        const QByteArray text = serialize_underlay(aligned(image), QStringLiteral("/maps"));
        QCOMPARE(QJsonDocument::fromJson(text).object().value(u"image"_qs).toString(), written);
        QCOMPARE(parse_underlay(text, QStringLiteral("/maps"), u"x"_qs).underlay->image_path,
                 image);
    }

    /// What a short file leaves out takes the defaults: the map at 50 %, shown, no points.
    void defaults() {
        const UnderlayReadResult read = parse_underlay(json(good_fields()), u"/m"_qs, u"x"_qs);
        QVERIFY2(read.underlay, qPrintable(read.error));
        QCOMPARE(read.underlay->map_opacity, 50);
        QCOMPARE(read.underlay->shown, true);
        QVERIFY(read.underlay->points.empty());
        QCOMPARE(read.underlay->image_path, u"/m/scan.png"_qs);
        QVERIFY(read.underlay->transform.isIdentity());
    }

    void refused_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("why");
        // Returns the good fields with one entry set, as bytes ready to parse. insert() overwrites
        // a key that exists, such as version, and adds one that good_fields() lacks, such as
        // opacity.
        const auto with = [](const char* key, const QJsonValue& value) {
            QJsonObject o = good_fields();
            if (value.isUndefined())
                o.remove(QString::fromLatin1(key));
            else
                o.insert(QString::fromLatin1(key), value);
            return json(o);
        };
        QTest::newRow("not JSON") << QByteArray("image=scan.png\n") << "it is not JSON";
        // Forty bytes end before the closing brace.
        QTest::newRow("cut short") << json(good_fields()).left(40) << "it is not JSON";
        // This is valid JSON, so it passes the syntax check and fails only because the top level
        // is an array.
        QTest::newRow("a list") << QByteArray("[1, 2]") << "no JSON object";
        QTest::newRow("another format") << with("format", u"tiled"_qs) << "not an underlay file";
        QTest::newRow("newer version") << with("version", 2) << "\"version\" must be 1";
        QTest::newRow("no image") << with("image", QJsonValue()) << "\"image\" must name";
        QTest::newRow("empty image") << with("image", u""_qs) << "\"image\" must name";
        QTest::newRow("five numbers")
            << with("transform", QJsonArray{1, 0, 0, 1, 0}) << "six numbers";
        // A number written as text is not converted, even where its value would fit.
        QTest::newRow("text in transform")
            << with("transform", QJsonArray{1, 0, u"0"_qs, 0, 1, 0}) << "six numbers";
        // 1e300 is valid JSON and a finite double, so it is refused for its size alone.
        QTest::newRow("huge number")
            << with("transform", QJsonArray{1e300, 0, 0, 0, 1, 0}) << "six numbers";
        // The determinant a e - b d is -1 × 1 - 0 × 0 = -1; a negative one turns the image over.
        QTest::newRow("mirrored") << with("transform", QJsonArray{-1, 0, 0, 0, 1, 0})
                                  << "mirrors or flattens";
        // Here it is 1 × 4 - 2 × 2 = 0: the whole image would fall on one line, and no inverse
        // exists.
        QTest::newRow("flat") << with("transform", QJsonArray{1, 2, 0, 2, 4, 0})
                              << "mirrors or flattens";
        // 60 is an ordinary percentage and still refused, while 50 and 75 are accepted: only
        // certain steps are allowed.
        QTest::newRow("opacity 60") << with("opacity", 60) << "\"opacity\" must be";
        QTest::newRow("shown as text") << with("shown", u"yes"_qs) << "\"shown\" must be";
        QTest::newRow("points not a list") << with("points", 3) << "\"points\" must be a list";
        // 256 is one more than the widest map's last column, 255. The message counts points from
        // 1, so list index 0 is "point 1".
        QTest::newRow("hex off any map")
            << with("points", QJsonArray{QJsonObject{
                                  {u"column"_qs, 256}, {u"row"_qs, 1}, {u"x"_qs, 1}, {u"y"_qs, 1}}})
            << "point 1 of \"points\"";
        // A fractional column is refused, not rounded.
        QTest::newRow("half a hex")
            << with("points", QJsonArray{QJsonObject{
                                  {u"column"_qs, 1.5}, {u"row"_qs, 1}, {u"x"_qs, 1}, {u"y"_qs, 1}}})
            << "point 1 of \"points\"";
        QTest::newRow("point without x")
            << with("points",
                    QJsonArray{QJsonObject{{u"column"_qs, 2}, {u"row"_qs, 1}, {u"y"_qs, 1}}})
            << "point 1 of \"points\"";
        // The <= makes one point more than the limit, the smallest count that must be refused.
        QJsonArray many;
        for (int i = 0; i <= kMaxUnderlayPoints; ++i)
            many.append(QJsonObject{{u"column"_qs, 1}, {u"row"_qs, 1}, {u"x"_qs, i}, {u"y"_qs, 1}});
        QTest::newRow("too many points") << with("points", many) << "more than 1000 points";
    }
    void refused() {
        QFETCH(QByteArray, text);
        QFETCH(QString, why);
        const UnderlayReadResult read =
            parse_underlay(text, u"/maps"_qs, u"/maps/b.qor.underlay"_qs);
        QVERIFY(!read.underlay);
        QVERIFY2(
            read.error.startsWith(u"The underlay file /maps/b.qor.underlay cannot be used: "_qs),
            qPrintable(read.error));
        QVERIFY2(read.error.contains(why), qPrintable(read.error));
    }

    // The steps share one folder and their order matters: the side file must be read as missing
    // before write_underlay_file creates it.
    void files() {
        QTemporaryDir dir;
        const QString map = dir.filePath(u"board.qor"_qs);
        // The suffix is added to the full name, so the map's own extension stays:
        // board.qor.underlay.
        QCOMPARE(underlay_file_for(map), map + u".underlay"_qs);
        const QString side = underlay_file_for(map);
        // Missing, a folder, too large: refused with the reason.
        QVERIFY(read_underlay_file(side).error.contains(u"No such file"_qs));
        QVERIFY(QDir(dir.path()).mkdir(u"folder.underlay"_qs));
        QVERIFY(
            read_underlay_file(dir.filePath(u"folder.underlay"_qs)).error.contains(u"folder"_qs));
        {
            QFile big(dir.filePath(u"big.underlay"_qs));
            QVERIFY(big.open(QIODevice::WriteOnly));
            // One byte over the limit, reached by setting the length without writing any content.
            // The block around it closes the file before it is read.
            QVERIFY(big.resize(kMaxUnderlayFileBytes + 1));
        }
        QVERIFY(
            read_underlay_file(dir.filePath(u"big.underlay"_qs)).error.contains(u"too large"_qs));

        // Written and read back; the image is found from the file's own folder.
        const Underlay u = aligned(dir.filePath(u"scans/board.png"_qs));
        // An empty optional means the file was saved; otherwise it carries the message.
        QCOMPARE(write_underlay_file(side, u), std::nullopt);
        const UnderlayReadResult read = read_underlay_file(side);
        QVERIFY2(read.underlay, qPrintable(read.error));
        QCOMPARE(*read.underlay, u);

        // A folder that does not exist: the message names the file.
        const QString nowhere = dir.filePath(u"no/such/folder/b.qor.underlay"_qs);
        // The writer does not create missing parent folders.
        const auto error = write_underlay_file(nowhere, u);
        QVERIFY(error);
        QVERIFY2(error->startsWith(u"Cannot save "_qs + nowhere), qPrintable(*error));
    }
};

// No application object is made.
QTEST_APPLESS_MAIN(TestUnderlayFile)
#include "test_underlayfile.moc"
