// SPDX-License-Identifier: MIT
// The real program in a real X window: after a set is chosen from one drop-down button
// of the tool bar and then from another, only the second is drawn down; the first looks
// as it did before it was ever used (it stayed framed once its menu had closed).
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

namespace {

/// The middles of the Ground and Feature drop-down buttons, from the window's top-left
/// corner (the menu bar, then the tool bar at the top of the client area).
const QPoint kGrounds(124, 33);
const QPoint kFeatures(165, 33);

/// The middle of item k (1 on) of a tool bar menu, from the window's top: the menus open
/// below their buttons, one item every 22 pixels.
int menuItemY(int k) {
    return 56 + 22 * (k - 1);
}

/// The inside of the button around `centre` on the screen, its frame included.
QImage button_at(const QImage& screen, QPoint window, QPoint centre) {
    return screen.copy(QRect(window + centre - QPoint(15, 11), QSize(30, 22)));
}

} // namespace

class TestToolBarXvfb : public QObject {
    Q_OBJECT
private slots:
    void oneDropDownDownAtATime();
};

void TestToolBarXvfb::oneDropDownDownAtATime() {
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
    if (xvfb.isEmpty())
        QSKIP("xvfb-run is not installed (Debian package xvfb)");
    if (!QFile::exists(QStringLiteral("/usr/bin/import")))
        QSKIP("ImageMagick's import is not installed: no screenshot can be taken");
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        QSKIP("xdotool is not installed: no clicks can be sent");
    if (!QFile::exists(QStringLiteral(QOR_DEFAULT_TILESET_DIR "QORtiles.inf")))
        QSKIP("the default tileset has not been built");

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString map = sample_map_file(dir);
    QVERIFY(!map.isEmpty());
    const QString shots[] = {dir.filePath(QStringLiteral("unused.png")),
                             dir.filePath(QStringLiteral("ground.png")),
                             dir.filePath(QStringLiteral("feature.png"))};
    const QString place = dir.filePath(QStringLiteral("place.txt"));

    // Start the editor and note where its window is; photograph it; click Sand (the
    // fifth ground) in the Ground button's menu and move the pointer away, photograph;
    // click Light Woods (the second feature) in the Feature button's menu, move away,
    // photograph. The pointer leaves each button for its menu, as a user's does.
    const QString script = QStringLiteral(R"sh(
"$1" "$2" &
pid=$!
wid=$(timeout 40 xdotool search --sync --name 'QOR - ' | head -n 1)
sleep 2
eval "$(xdotool getwindowgeometry --shell "$wid")"
echo "$X $Y" > "$6"
xdotool mousemove 1 1
sleep 1
/usr/bin/import -window root "$3"
xdotool mousemove $((X + $7)) $((Y + $8)) click 1
sleep 1
xdotool mousemove $((X + $7 + 25)) $((Y + ${10})) click 1
sleep 1
xdotool mousemove 1 1
sleep 1
/usr/bin/import -window root "$4"
xdotool mousemove $((X + $9)) $((Y + $8)) click 1
sleep 1
xdotool mousemove $((X + $9 + 25)) $((Y + ${11})) click 1
sleep 1
xdotool mousemove 1 1
sleep 1
/usr/bin/import -window root "$5"
kill $pid
wait $pid 2>/dev/null
exit 0
)sh");
    QProcess run;
    test::start_in_xvfb(run, xvfb, script, QStringLiteral("toolbar"),
                        {QStringLiteral(QOR_EXECUTABLE), map, shots[0], shots[1], shots[2], place,
                         QString::number(kGrounds.x()), QString::number(kGrounds.y()),
                         QString::number(kFeatures.x()), QString::number(menuItemY(5)),
                         QString::number(menuItemY(2))},
                        dir.filePath(QStringLiteral("config")));
    QVERIFY(run.waitForStarted());
    QVERIFY2(run.waitForFinished(120000), run.readAll().constData());
    const QString output = QString::fromLocal8Bit(run.readAll());

    QFile place_file(place);
    QVERIFY2(place_file.open(QIODevice::ReadOnly), qPrintable(output));
    const QList<QByteArray> xy = place_file.readAll().simplified().split(' ');
    QCOMPARE(xy.size(), 2);
    const QPoint window(xy[0].toInt(), xy[1].toInt());
    const QImage unused(shots[0]);
    const QImage ground(shots[1]);
    const QImage feature(shots[2]);
    QVERIFY2(!unused.isNull() && !ground.isNull() && !feature.isNull(), qPrintable(output));

    // A ground chosen: its button is down.
    QVERIFY2(differingPixels(button_at(unused, window, kGrounds),
                             button_at(ground, window, kGrounds)) > 20,
             qPrintable(output));
    QCOMPARE(
        differingPixels(button_at(unused, window, kFeatures), button_at(ground, window, kFeatures)),
        qsizetype(0));
    // Then a feature: its button is down, and the ground button looks unused again.
    QCOMPARE(
        differingPixels(button_at(unused, window, kGrounds), button_at(feature, window, kGrounds)),
        qsizetype(0));
    QVERIFY2(differingPixels(button_at(unused, window, kFeatures),
                             button_at(feature, window, kFeatures)) > 20,
             qPrintable(output));
}

QTEST_GUILESS_MAIN(TestToolBarXvfb)
#include "test_toolbar_xvfb.moc"
