// SPDX-License-Identifier: MIT
// The real program in a real X window: started under Xvfb on the default tileset with
// a sample map, photographed, and the map area checked for the map's colours.
#include "support/xvfbrun.h"

#include <QColor>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace qor;
using namespace qor::test;

namespace {

/// Pixels with a clear colour of their own (not white, black or a grey of the frame).
int coloured_pixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = QColor::fromRgb(image.pixel(x, y));
            if (c.hsvSaturation() > 60 && c.value() > 40)
                ++count;
        }
    return count;
}

} // namespace

class TestSmokeXvfb : public QObject {
    Q_OBJECT
private slots:
    void mapShowsInRealWindow();
};

void TestSmokeXvfb::mapShowsInRealWindow() {
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
    if (xvfb.isEmpty())
        QSKIP("xvfb-run is not installed (Debian package xvfb): the real-window smoke test "
              "does not run");
    const bool have_import = QFile::exists(QStringLiteral("/usr/bin/import"));
    if (!have_import && QStandardPaths::findExecutable(QStringLiteral("xwd")).isEmpty())
        QSKIP("neither ImageMagick's import nor xwd is installed: no screenshot can be taken");
    if (!QFile::exists(QStringLiteral(QOR_DEFAULT_TILESET_DIR "QORtiles.inf")))
        QSKIP("the default tileset has not been built");

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString map = sample_map_file(dir);
    QVERIFY(!map.isEmpty());
    const QString shot = dir.filePath(QStringLiteral("shot.png"));
    const QString xwd_file = dir.filePath(QStringLiteral("shot.xwd"));

    // Start the editor, wait for its window with the map's name in the caption (or a
    // few seconds without xdotool), let it paint, photograph the screen, end it.
    const QString script = QStringLiteral(R"(
"$1" "$2" &
pid=$!
if command -v xdotool >/dev/null 2>&1; then
  timeout 40 xdotool search --sync --name 'QOR - ' >/dev/null 2>&1
  sleep 2
else
  sleep 8
fi
if [ -x /usr/bin/import ]; then
  /usr/bin/import -window root "$3"
else
  xwd -root -silent -out "$4"
fi
kill $pid
wait $pid 2>/dev/null
exit 0
)");
    // Settings of the test's own: a first start, whatever earlier runs remembered.
    QProcess run;
    test::start_in_xvfb(run, xvfb, script, QStringLiteral("smoke"),
                        {QStringLiteral(QOR_EXECUTABLE), map, shot, xwd_file},
                        dir.filePath(QStringLiteral("config")));
    QVERIFY(run.waitForStarted());
    QVERIFY2(run.waitForFinished(120000), run.readAll().constData());
    const QByteArray output = run.readAll();

    QImage screen(have_import ? shot : xwd_file);
    QVERIFY2(!screen.isNull(), output.constData());
    QCOMPARE(screen.size(), QSize(1024, 768));
    // The map picture is 353 by 353 at the design size; the sample map fills it with
    // tile colours, far more than the tool bar and the preview picture hold.
    const int coloured = coloured_pixels(screen);
    QVERIFY2(coloured > 40000, qPrintable(QStringLiteral("only %1 coloured pixels; output: %2")
                                              .arg(coloured)
                                              .arg(QString::fromLocal8Bit(output))));
}

QTEST_GUILESS_MAIN(TestSmokeXvfb)
#include "test_smoke_xvfb.moc"
