// SPDX-License-Identifier: MIT
// The real program in a real X window: the sample map zoomed out and back to the
// actual size from the keyboard shows the same pixels as before.
#include "support/renderfixture.h"
#include "support/xvfbrun.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace qor;
using namespace qor::test;

class TestZoomXvfb : public QObject {
    Q_OBJECT
private slots:
    void zoomOutAndBack();
};

void TestZoomXvfb::zoomOutAndBack() {
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
    if (xvfb.isEmpty())
        QSKIP("xvfb-run is not installed (Debian package xvfb)");
    if (!QFile::exists(QStringLiteral("/usr/bin/import")))
        QSKIP("ImageMagick's import is not installed: no screenshot can be taken");
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        QSKIP("xdotool is not installed: no keys can be sent");
    if (!QFile::exists(QStringLiteral(QOR_DEFAULT_TILESET_DIR "QORtiles.inf")))
        QSKIP("the default tileset has not been built");

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString map = sample_map_file(dir);
    QVERIFY(!map.isEmpty());
    const QString before = dir.filePath(QStringLiteral("before.png"));
    const QString out = dir.filePath(QStringLiteral("out.png"));
    const QString after = dir.filePath(QStringLiteral("after.png"));

    // Start the editor, wait for its window, photograph it; Ctrl+- twice, photograph;
    // Ctrl+0 and Home (zooming keeps the view's centre, so the view goes back to the
    // top-left corner where it started), photograph; end it. The pointer stays in a corner, off the
    // window.
    const QString script = QStringLiteral(R"(
"$1" "$2" &
pid=$!
wid=$(timeout 40 xdotool search --sync --name 'QOR - ' | head -n 1)
xdotool mousemove 1 1
sleep 2
xdotool windowfocus --sync "$wid" 2>/dev/null || xdotool windowfocus "$wid"
sleep 1
/usr/bin/import -window root "$3"
xdotool key --window "$wid" ctrl+minus
sleep 1
xdotool key --window "$wid" ctrl+minus
sleep 2
/usr/bin/import -window root "$4"
xdotool key --window "$wid" ctrl+0
sleep 1
xdotool key --window "$wid" Home
sleep 2
/usr/bin/import -window root "$5"
kill $pid
wait $pid 2>/dev/null
exit 0
)");
    // Settings of the test's own: a first start at the actual size.
    QProcess run;
    test::start_in_xvfb(run, xvfb, script, QStringLiteral("zoom"),
                        {QStringLiteral(QOR_EXECUTABLE), map, before, out, after},
                        dir.filePath(QStringLiteral("config")));
    QVERIFY(run.waitForStarted());
    QVERIFY2(run.waitForFinished(120000), run.readAll().constData());
    const QString output = QString::fromLocal8Bit(run.readAll());

    const QImage first(before);
    const QImage zoomed(out);
    const QImage last(after);
    QVERIFY2(!first.isNull() && !zoomed.isNull() && !last.isNull(), qPrintable(output));
    QCOMPARE(first.size(), QSize(1024, 768));
    // Zoomed out, the screen shows another picture (more of the map, smaller).
    const qsizetype changed = differingPixels(first, zoomed);
    QVERIFY2(changed > 10000,
             qPrintable(QStringLiteral("%1 pixels changed; output: %2").arg(changed).arg(output)));
    // Back at the actual size and the top-left corner: exactly the first picture.
    QCOMPARE(differingPixels(first, last), qsizetype(0));
}

QTEST_GUILESS_MAIN(TestZoomXvfb)
#include "test_zoom_xvfb.moc"
