// SPDX-License-Identifier: MIT
// The real editor in a real X window: a few edits with the mouse, the editor killed
// (kill -9) once its recovery copy is written, started again: the "Recover Map"
// question comes, Yes opens the copy, Save writes the user's file, and that file is the
// edited map byte for byte.
#include "edit/hexcommand.h"
#include "model/mapfile.h"
#include "model/newmap.h"
#include "support/fileio.h"
#include "support/tilesetfixture.h"
#include "support/xvfbrun.h"
#include "tileset/loadgraphics.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace qor;

using qor::test::readFile;

namespace {

// Where the script clicks, in the map picture: the middle of hex 1,1 and of hex 3,1
// (both 51 pixels high, so a few pixels of menu bar height more or less do not matter).
constexpr int kHex11X = 37, kHex11Y = 33;
constexpr int kHex31X = 125, kHex31Y = 33;

/// The edits of the script done by the core on the same map: hex 1,1 raised three
/// times, hex 3,1 lowered twice.
QByteArray edited_map(const QString& map_path) {
    Tileset tiles;
    if (Loadgraphics(QStringLiteral(QOR_DEFAULT_TILESET_DIR), tiles))
        return {};
    MapReadResult read = read_map_file(map_path, MapSetCounts::of(tiles));
    if (!read.ok())
        return {};
    HexMap map = read.file.map;
    RoadLine road;
    const ToolChoice raise{RaiseGround, 0};
    for (int i = 0; i < 3; ++i)
        Command_Hex(map, road, raise, 1, 1, MouseButton::Left);
    for (int i = 0; i < 2; ++i)
        Command_Hex(map, road, raise, 3, 1, MouseButton::Right);
    return serialize_map(map, read.file.tileset_folder);
}

// $1 editor, $2 map, $3 recovery folder, $4..$7 the two click points in the map
// picture. Prints EDITED, COPIED, ASKED, SAVED as it gets there.
const char kScript[] = R"SH(
editor="$1"; map="$2"; recovery="$3"
wait_for() { # seconds, then a test command
  n=$(( $1 * 5 )); shift
  while [ $n -gt 0 ]; do "$@" && return 0; sleep 0.2; n=$((n - 1)); done
  return 1
}
has_copy() { ls "$recovery"/*.info >/dev/null 2>&1; }
no_copy() { ! ls "$recovery"/*.qor >/dev/null 2>&1; }
changed() { ! cmp -s "$map" "$map.before"; }
cp "$map" "$map.before"

"$editor" "$map" &
pid=$!
win=$(timeout 90 xdotool search --sync --name '^QOR - ' | head -n 1)
[ -n "$win" ] || { echo "no window"; kill -9 $pid; exit 0; }
sleep 1
eval "$(xdotool getwindowgeometry --shell "$win")"
# The map picture stands 89 pixels right of the window's left edge and 33 below the
# menu bar (about 24 pixels high).
top=$((Y + 24 + 33)); left=$((X + 89))
for i in 1 2 3; do xdotool mousemove $((left + $4)) $((top + $5)) click 1; sleep 0.3; done
for i in 1 2; do xdotool mousemove $((left + $6)) $((top + $7)) click 3; sleep 0.3; done
echo EDITED
# The copy follows a few seconds after the last change; give a busy machine time.
wait_for 90 has_copy && echo COPIED
sleep 1
kill -9 $pid; wait $pid 2>/dev/null
changed && echo "TOUCHED"

"$editor" &
pid=$!
box=$(timeout 90 xdotool search --sync --name '^Recover Map$' | head -n 1)
if [ -n "$box" ]; then
  echo ASKED
  sleep 1
  xdotool windowfocus --sync "$box" key Return
  win=$(timeout 60 xdotool search --sync --name '^QOR - ' | head -n 1)
  sleep 1
  xdotool windowfocus --sync "$win" key ctrl+s
  wait_for 60 changed && echo SAVED
  wait_for 30 no_copy && echo CLEARED
  xdotool windowfocus --sync "$win" key ctrl+q
  wait_for 30 sh -c "! kill -0 $pid 2>/dev/null"
fi
kill -9 $pid 2>/dev/null; wait $pid 2>/dev/null
exit 0
)SH";

} // namespace

class TestRecoverXvfb : public QObject {
    Q_OBJECT
private slots:
    void killedEditorRecovers();
};

void TestRecoverXvfb::killedEditorRecovers() {
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
    if (xvfb.isEmpty())
        QSKIP("xvfb-run is not installed (Debian package xvfb)");
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        QSKIP("xdotool is not installed: the editor cannot be driven");
    if (!QFile::exists(QStringLiteral(QOR_DEFAULT_TILESET_DIR "QORtiles.inf")))
        QSKIP("the default tileset has not been built");

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString map = dir.filePath(QStringLiteral("orig.qor"));
    const HexMap blank(6, 7, blank_hex(Tileset{}));
    QVERIFY(!write_map_file(map, blank, QStringLiteral(QOR_DEFAULT_TILESET_DIR)));
    const QByteArray before = readFile(map);
    const QByteArray expected = edited_map(map);
    QVERIFY(!expected.isEmpty());
    QVERIFY(expected != before);

    // The editor keeps its copies under XDG_DATA_HOME: a folder of this test alone.
    const QString data = dir.filePath(QStringLiteral("data"));
    const QString recovery = data + QStringLiteral("/Skarnhold/Skarnhold Map Editor/recovery");
    // Settings of its own too: a first start, whatever earlier runs remembered.
    QProcessEnvironment data_home;
    data_home.insert(QStringLiteral("XDG_DATA_HOME"), data);
    QProcess run;
    test::start_in_xvfb(run, xvfb, QString::fromLatin1(kScript), QStringLiteral("recover"),
                        {QStringLiteral(QOR_EXECUTABLE), map, recovery, QString::number(kHex11X),
                         QString::number(kHex11Y), QString::number(kHex31X),
                         QString::number(kHex31Y)},
                        dir.filePath(QStringLiteral("config")), data_home);
    QVERIFY(run.waitForStarted());
    QVERIFY2(run.waitForFinished(280000), "the script did not end in time");
    const QString output = QString::fromLocal8Bit(run.readAll());
    const auto reached = [&output](const char* step) {
        return output.contains(QLatin1String(step));
    };
    QVERIFY2(reached("EDITED"), qPrintable(output));
    QVERIFY2(reached("COPIED"), qPrintable(output));
    QVERIFY2(!reached("TOUCHED"), "the autosave wrote the user's own file");
    QVERIFY2(reached("ASKED"), qPrintable(output));
    QVERIFY2(reached("SAVED"), qPrintable(output));
    QCOMPARE(readFile(map), expected);
    QVERIFY2(reached("CLEARED"), qPrintable(output));
    QVERIFY(QDir(recovery).entryList({QStringLiteral("*.qor")}, QDir::Files).isEmpty());
}

QTEST_GUILESS_MAIN(TestRecoverXvfb)
#include "test_recover_xvfb.moc"
