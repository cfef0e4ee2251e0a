// SPDX-License-Identifier: MIT
// Map > Underlay in the window: a scanned board opened under the map, shown at an
// opacity, aligned by clicks on the map, its grounds filled in one step, and kept beside
// the map's file.
#include "app/underlayaligndialog.h"
#include "app/underlaycontroller.h"
#include "app/underlayfilldialog.h"
#include "edit/groundfill.h"
#include "edit/tool.h"
#include "model/hexcell.h"
#include "model/hexgeometry.h"
#include "model/mapfile.h"
#include "model/newmap.h"
#include "model/underlayfile.h"
#include "support/appfixture.h"
#include "support/syntheticscan.h"
#include "tileset/loadgraphics.h"
#include "view/mapcompose.h"
#include "view/mapscene.h"

#include <QAction>
#include <QFile>
#include <QTest>

#include <cmath>

using namespace qor;
using namespace qor::test;

namespace {

constexpr int kWidth = 9;
constexpr int kHeight = 7;

QByteArray bytes_of(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

bool checked(MainWindow& form, const char* item) {
    return form.findChild<QAction*>(QString::fromLatin1(item))->isChecked();
}

bool enabled(MainWindow& form, const char* item) {
    return form.findChild<QAction*>(QString::fromLatin1(item))->isEnabled();
}

} // namespace

class TestUnderlay : public QObject {
    Q_OBJECT

    /// A window on the default tileset with a blank map on disk, and beside it the scan
    /// of a board of that size.
    struct Board {
        AppFixture f;
        HexMap map; ///< the board scanned
        ScanShape shape;
        QString map_path;
        QString scan_path;
        UnderlayController* underlay = nullptr;

        Board() {
            f.add_tileset = false;
            f.start({u"--tileset"_qs, QStringLiteral(QOR_DEFAULT_TILESET_DIR)});
            const Tileset& tiles = f.doc().tiles();
            map = scanMap(kWidth, kHeight, tiles, 10, 3);
            map_path = f.path(u"board.qor"_qs);
            write_map_file(map_path, HexMap(kWidth, kHeight, blank_hex(tiles)),
                           QStringLiteral(QOR_DEFAULT_TILESET_DIR));
            shape.scale = 1.25;
            shape.rotation = 2;
            shape.shear = 0.01;
            shape.offset = QPointF(90, 70);
            QImage picture;
            compose_map(picture, MapScene{map, tiles, MapLook{}},
                        QRect(QPoint(0, 0), export_size(kWidth, kHeight)));
            scan_path = f.path(u"scan.png"_qs);
            syntheticScan(picture, shape).save(scan_path);
            f.form->files().open(map_path);
            underlay = &f.form->underlay();
        }
        MainWindow& form() { return *f.form; }
        QString side() const { return underlay_file_for(map_path); }

        void openScan() {
            f.dialogs.open_files = {scan_path};
            trigger(form(), "OpenUnderlay1");
        }

        /// Clicks the centres of the four corner hexes of the scan, each up to 2 image
        /// pixels off, where the underlay shows them now; sets the hex where the map's
        /// grid under the pointer is not the one clicked.
        void clickCorners(UnderlayAlignDialog& dialog) {
            // The fit is refined once, when the four points are in.
            dialog.setRefine(false);
            quint32 seed = 5;
            for (const HexCoord hex : {HexCoord{1, 1}, HexCoord{kWidth, 1}, HexCoord{1, kHeight},
                                       HexCoord{kWidth, kHeight}}) {
                const QPointF on_image = clickedCentre(shape, hex, 2, seed++);
                // The tool reads the middle of the view pixel clicked: half a pixel on.
                const QPointF at =
                    dialog.alignment().image_to_map.map(on_image) - QPointF(0.5, 0.5);
                ToolEvent e;
                e.map_point = at;
                e.hex = f.view().hexAt(at);
                e.button = Qt::LeftButton;
                f.tools().press(e);
                f.tools().release(e);
                dialog.setPointHex(int(dialog.points().size()) - 1, hex);
            }
            dialog.setRefine(true);
        }

        /// Aligns the underlay by the corner clicks and OK.
        void align() {
            trigger(form(), "AlignUnderlay1");
            UnderlayAlignDialog* dialog = underlay->alignDialog();
            QVERIFY(dialog);
            clickCorners(*dialog);
            dialog->accept();
        }
    };

private slots:
    void openShowAndOpacity() {
        Board b;
        const QByteArray map_bytes = bytes_of(b.map_path);
        const QImage before = b.f.view().viewport()->grab().toImage();
        const QImage picture_before = b.f.view().shownPicture();
        QVERIFY(enabled(b.form(), "OpenUnderlay1"));
        QVERIFY(!enabled(b.form(), "AlignUnderlay1"));
        b.openScan();
        QVERIFY(!b.underlay->underlay().empty());
        QCOMPARE(b.underlay->underlay().image_path, b.scan_path);
        QVERIFY(b.underlay->picture().visible());
        for (const char* item :
             {"ShowUnderlay1", "AlignUnderlay1", "FillFromUnderlay1", "RemoveUnderlay1"})
            QVERIFY2(enabled(b.form(), item), item);
        QVERIFY(checked(b.form(), "ShowUnderlay1"));
        QVERIFY(checked(b.form(), "Opacity50"));
        // The image is fitted to the map's picture at first.
        const QRectF lies = b.underlay->underlay().transform.mapRect(
            QRectF(QPointF(0, 0), QSizeF(QImage(b.scan_path).size())));
        const QSize map = export_size(kWidth, kHeight);
        QVERIFY(std::abs(lies.width() - map.width()) < 1 ||
                std::abs(lies.height() - map.height()) < 1);

        // Drawn under the map at paint time: the view's own picture is as it was.
        QCOMPARE(b.f.view().shownPicture(), picture_before);
        const QImage shown = b.f.view().viewport()->grab().toImage();
        QVERIFY(shown != before);
        trigger(b.form(), "Opacity25");
        QCOMPARE(b.underlay->underlay().map_opacity, 25);
        QCOMPARE(b.underlay->picture().mapOpacity(), 0.25);
        QVERIFY(checked(b.form(), "Opacity25") && !checked(b.form(), "Opacity50"));
        trigger(b.form(), "ShowUnderlay1");
        QVERIFY(!b.underlay->picture().visible());
        QCOMPARE(b.f.view().viewport()->grab().toImage(), before);

        // Kept beside the map, the image named from the map's folder; the map file
        // itself never changes.
        const UnderlayReadResult side = read_underlay_file(b.side());
        QVERIFY2(side.underlay, qPrintable(side.error));
        QCOMPARE(side.underlay->map_opacity, 25);
        QCOMPARE(side.underlay->shown, false);
        QVERIFY(bytes_of(b.side()).contains("\"image\": \"scan.png\""));
        QCOMPARE(bytes_of(b.map_path), map_bytes);
        QVERIFY(!b.f.doc().isModified());
        QCOMPARE(b.f.dialogs.unexpected, 0);
    }

    /// Another map goes without the underlay; the map opened again has it back.
    void keptWithTheMap() {
        Board b;
        b.openScan();
        b.align();
        trigger(b.form(), "Opacity75");
        const Underlay kept = b.underlay->underlay();
        QCOMPARE(kept.points.size(), std::size_t(4));
        b.form().files().newStandardMap();
        QVERIFY(b.underlay->underlay().empty());
        QVERIFY(!b.underlay->picture().visible());
        QVERIFY(!enabled(b.form(), "AlignUnderlay1"));
        QVERIFY(b.form().files().open(b.map_path));
        QCOMPARE(b.underlay->underlay(), kept);
        QVERIFY(b.underlay->picture().visible());
        QVERIFY(checked(b.form(), "Opacity75"));
        QVERIFY(b.f.dialogs.texts(u"warning"_qs).isEmpty());
    }

    /// Pictures that cannot be shown say why and change nothing; the editor goes on.
    void badImages_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("why");
        QTest::newRow("missing") << "gone.png"
                                 << "does not exist";
        QTest::newRow("not a picture") << "notes.png"
                                       << "not a picture";
        QTest::newRow("30000 by 30000") << "huge.png"
                                        << "at 30000 by 30000 pixels it is too large";
    }
    void badImages() {
        QFETCH(QString, file);
        QFETCH(QString, why);
        Board b;
        write(b.f.path(u"notes.png"_qs), "hexes\n");
        write(b.f.path(u"huge.png"_qs), pngHeaderOnly(30000, 30000));

        b.openScan();
        const Underlay before = b.underlay->underlay();
        b.f.dialogs.open_files = {b.f.path(file)};
        trigger(b.form(), "OpenUnderlay1");
        const QStringList errors = b.f.dialogs.texts(u"error"_qs);
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors[0].contains(why) && errors[0].contains(file), qPrintable(errors[0]));
        QCOMPARE(b.underlay->underlay(), before);
        // Still an editor: a press paints.
        b.f.tools().choose({GroundFromMenu, 2});
        ToolEvent e;
        e.map_point = hex_centre(4, 4);
        e.hex = HexCoord{4, 4};
        e.button = Qt::LeftButton;
        b.f.tools().press(e);
        b.f.tools().release(e);
        QCOMPARE(int(b.f.doc().map().at(4, 4).ground), 2);
    }

    /// A map whose underlay file or image cannot be read opens without it, says so,
    /// and leaves the file as it was.
    void badSideFiles_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("why");
        QTest::newRow("image gone")
            << QByteArray(R"({"format": "qor-underlay", "version": 1, "image": "moved.png",
                             "transform": [1, 0, 0, 0, 1, 0]})")
            << "moved.png: the file does not exist";
        QTest::newRow("not JSON") << QByteArray("image = scan.png") << "it is not JSON";
    }
    void badSideFiles() {
        QFETCH(QByteArray, text);
        QFETCH(QString, why);
        Board b;
        write(b.side(), text);
        b.form().files().newStandardMap();
        QVERIFY(b.form().files().open(b.map_path));
        QCOMPARE(b.f.doc().map().map_width(), kWidth);
        QVERIFY(b.underlay->underlay().empty());
        const QStringList warnings = b.f.dialogs.texts(u"warning"_qs);
        QCOMPARE(warnings.size(), 1);
        QVERIFY2(warnings[0].contains(why), qPrintable(warnings[0]));
        QVERIFY2(warnings[0].contains(u"opened without its underlay"_qs), qPrintable(warnings[0]));
        QCOMPARE(bytes_of(b.side()), text);
    }

    /// Clicks on the map while aligning add points; OK keeps the fit, which puts every
    /// hex centre within a pixel of its place; the tool before comes back.
    void alignByClicks() {
        Board b;
        b.openScan();
        const QTransform fitted = b.underlay->underlay().transform;
        const QString tool = b.f.tools().toolName();
        trigger(b.form(), "AlignUnderlay1");
        UnderlayAlignDialog* dialog = b.underlay->alignDialog();
        QVERIFY(dialog);
        QCOMPARE(b.f.tools().toolName(), u"Align Underlay"_qs);
        b.clickCorners(*dialog);
        QCOMPARE(dialog->points().size(), std::size_t(4));
        QVERIFY2(dialog->fitText().startsWith(u"Affine fit from 4 points"_qs),
                 qPrintable(dialog->fitText()));
        // Shown live, kept only on OK.
        QCOMPARE(b.underlay->picture().transform(), dialog->alignment().image_to_map);
        QCOMPARE(b.underlay->underlay().transform, fitted);
        dialog->accept();
        QVERIFY(!b.underlay->alignDialog());
        QCOMPARE(b.f.tools().toolName(), tool);
        const double rms =
            centreErrorRms(b.shape, b.underlay->underlay().transform, kWidth, kHeight);
        QVERIFY2(rms < 1, qPrintable(QString::number(rms)));
        QCOMPARE(read_underlay_file(b.side()).underlay->points, b.underlay->underlay().points);

        // Again, a point clicked elsewhere and Cancel: the alignment stays.
        const QTransform aligned = b.underlay->underlay().transform;
        trigger(b.form(), "AlignUnderlay1");
        dialog = b.underlay->alignDialog();
        QCOMPARE(dialog->points().size(), std::size_t(4));
        dialog->clickAgain(0);
        ToolEvent e;
        e.map_point = QPointF(200, 150);
        e.button = Qt::LeftButton;
        b.f.tools().press(e);
        QVERIFY(b.underlay->picture().transform() != aligned);
        dialog->reject();
        QCOMPARE(b.underlay->underlay().transform, aligned);
        QCOMPARE(b.underlay->picture().transform(), aligned);
    }

    /// The proposal over the map, then one step of the history.
    void fill() {
        Board b;
        b.openScan();
        b.align();
        const HexMap blank = b.f.doc().map();
        trigger(b.form(), "FillFromUnderlay1");
        UnderlayFillDialog* dialog = b.underlay->fillDialog();
        QVERIFY(dialog);
        QVERIFY(!dialog->preview().isNull());
        QCOMPARE(dialog->leftAlone(), 0);
        const int changing = dialog->changing();
        QVERIFY(changing > 0);
        QVERIFY2(
            dialog->summary().startsWith(QStringLiteral("%1 of 63 hexes change").arg(changing)),
            qPrintable(dialog->summary()));
        dialog->setTolerance(1);
        QVERIFY(dialog->leftAlone() > 0);
        QVERIFY(dialog->changing() < changing);
        dialog->setTolerance(25);
        QCOMPARE(dialog->changing(), changing);
        const int steps = b.f.doc().undoStack().count();
        dialog->accept();
        QCOMPARE(b.f.doc().undoStack().count(), steps + 1);
        QCOMPARE(b.f.doc().undoStack().undoText(), kFillFromUnderlayStep);
        int same = 0;
        for (int c = 1; c <= kWidth; ++c)
            for (int r = 1; r <= kHeight; ++r)
                same += b.f.doc().map().at(c, r).ground == b.map.at(c, r).ground;
        QVERIFY2(same * 100 >= 95 * kWidth * kHeight, qPrintable(QString::number(same)));
        b.f.doc().undo();
        QVERIFY(b.f.doc().map() == blank);
    }

    /// Saved under another name, the map takes its underlay along; a map without a
    /// file keeps it until it has one.
    void savedElsewhere() {
        Board b;
        b.openScan();
        QVERIFY(QDir(b.f.dir.path()).mkdir(u"copies"_qs));
        const QString copy = b.f.path(u"copies/board2.qor"_qs);
        b.f.dialogs.save_files = {copy};
        QVERIFY(b.form().files().saveAs());
        QVERIFY(bytes_of(underlay_file_for(copy)).contains("\"image\": \"../scan.png\""));
        QVERIFY(QFile::exists(b.side()));

        b.form().files().newStandardMap();
        b.openScan();
        const QString fresh = b.f.path(u"fresh.qor"_qs);
        QVERIFY(!QFile::exists(underlay_file_for(fresh)));
        b.f.dialogs.save_files = {fresh};
        QVERIFY(b.form().files().saveAs());
        QCOMPARE(read_underlay_file(underlay_file_for(fresh)).underlay->image_path, b.scan_path);
    }

    /// Columns added on the left move the map's hexes: the image moves with them.
    void resizeKeepsItUnderTheHexes() {
        Board b;
        b.openScan();
        b.align();
        const Underlay before = b.underlay->underlay();
        b.f.dialogs.resize_answers = {MapMargins{2, 0, 1, 0}};
        trigger(b.form(), "Resize1");
        QCOMPARE(int(b.f.doc().map().map_width()), kWidth + 2);
        const QPointF image = before.points[0].image;
        QCOMPARE(b.underlay->underlay().transform.map(image),
                 before.transform.map(image) + QPointF(2 * kColumnPitch, kRowPitch));
        QCOMPARE(b.underlay->underlay().points[0].hex, (HexCoord{3, 2}));
    }

    void remove() {
        Board b;
        b.openScan();
        QVERIFY(QFile::exists(b.side()));
        trigger(b.form(), "RemoveUnderlay1");
        QVERIFY(b.underlay->underlay().empty());
        QVERIFY(!b.underlay->picture().visible());
        QVERIFY(!QFile::exists(b.side()));
        QVERIFY(!enabled(b.form(), "RemoveUnderlay1"));
    }
};

QTEST_MAIN(TestUnderlay)
#include "test_underlay.moc"
