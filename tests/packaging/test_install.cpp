// SPDX-License-Identifier: MIT
// The install tree: "cmake --install" of this build into a temporary prefix lays out the
// program, its tileset, the sample map and the desktop integration; the installed
// program exports the sample map without being told where its tileset is; the desktop
// entry, the AppStream data and the file type are valid and recognise real map files.
#include "support/fileio.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

using qor::test::readFile;

namespace {

// Installs the build once into a temporary prefix and then examines the resulting tree.
// initTestCase() runs first and fills prefix_; the tests after it reach the tree through
// installed(), and Qt Test runs none of them when it fails. External programs go through run(),
// which turns a failed start, a crash or a timeout into an exit code that the checks do not
// accept. Exported pictures and made-up map files go into work_, outside the installed tree. The
// last test changes environment variables of the whole process, which a test placed after it would
// inherit.
const QString kId = QStringLiteral("io.github.skarnhold.MapEditor");
// The desktop entry, the MIME package and the MIME database are compared with this one name; a
// desktop links a map file to the program only if they agree.
const QString kMimeType = QStringLiteral("application/x-qor-map");

// An exit code of -1 means that the program did not start, crashed or ran too long. Both outputs
// stay empty then, so a failed check has no text from the program to show.
struct Run {
    int exit_code = -1;
    QByteArray out;
    QByteArray err;
};

// Starts a program and blocks until it ends. The arguments reach it as separate strings with no
// shell between, so a path with spaces needs no quotes.
Run run(const QString& program, const QStringList& arguments, const QString& folder = {},
        const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
    QProcess process;
    process.setProcessEnvironment(env);
    // Without a folder the program inherits the working directory of the test.
    if (!folder.isEmpty())
        process.setWorkingDirectory(folder);
    process.start(program, arguments);
    Run result;
    // waitForFinished() returns false for a program that could not start as well as after 120000
    // ms, which is two minutes. A program still running at that point is killed when the QProcess
    // is destroyed on return.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return result;
    result.exit_code = process.exitCode();
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

/// The keys of a desktop entry's main group.
QMap<QString, QString> desktop_entry(const QString& path) {
    // A key that occurs twice in the group keeps its last value.
    QMap<QString, QString> keys;
    const QStringList lines = QString::fromUtf8(readFile(path)).split(u'\n');
    bool in_main = false;
    for (const QString& line : lines) {
        // Each group header sets in_main anew, so the keys of a later group, such as an action
        // with its own Name and Exec, do not overwrite those of the main one. The key ends at the
        // first equals sign and the rest stays whole: "A=b=c" gives the key "A" and the value
        // "b=c".
        if (line.startsWith(u'['))
            in_main = line == QStringLiteral("[Desktop Entry]");
        else if (in_main && line.contains(u'='))
            keys.insert(line.section(u'=', 0, 0), line.section(u'=', 1));
    }
    return keys;
}

} // namespace

// One object serves the whole run, so the tests share a single installation, and both temporary
// folders are deleted along with it.
class TestInstall : public QObject {
    Q_OBJECT

    QTemporaryDir prefix_;
    QTemporaryDir work_;

    // Only joins the path to the prefix; whether the file exists is for the caller to check.
    QString installed(const QString& relative) const { return prefix_.filePath(relative); }

private slots:
    void initTestCase();
    void filesPresent_data();
    void filesPresent();
    void iconPictures();
    void installedProgramFindsItsTileset();
    void desktopEntry();
    void desktopEntryValidates();
    void metainfoValidates();
    void mimeMagicMatchesMapFiles();
    void mimeDatabaseRecognisesMaps();
};

void TestInstall::initTestCase() {
    QVERIFY(prefix_.isValid() && work_.isValid());
    // "cmake --install" copies what has been built and builds nothing itself, so the build must be
    // complete before this test starts. The prefix given here overrides the configured one.
    const Run install = run(QStringLiteral(QOR_CMAKE_COMMAND),
                            {QStringLiteral("--install"), QStringLiteral(QOR_BINARY_DIR),
                             QStringLiteral("--prefix"), prefix_.path()});
    QVERIFY2(install.exit_code == 0, install.err.constData());
}

// Each path becomes a row named after itself, so that a failure names the file and the other rows
// still run.
void TestInstall::filesPresent_data() {
    QTest::addColumn<QString>("path");
    const QStringList paths = {
        QStringLiteral("bin/qor"),
        QStringLiteral("share/qor/graphics/QORtiles.inf"),
        QStringLiteral("share/qor/graphics/QORterrain.inf"),
        QStringLiteral("share/qor/examples/sample.qor"),
        QStringLiteral("share/qor/examples/sample.png"),
        QStringLiteral("share/applications/") + kId + QStringLiteral(".desktop"),
        QStringLiteral("share/icons/hicolor/scalable/apps/") + kId + QStringLiteral(".svg"),
        QStringLiteral("share/mime/packages/") + kId + QStringLiteral(".xml"),
        QStringLiteral("share/metainfo/") + kId + QStringLiteral(".metainfo.xml"),
        QStringLiteral("share/man/man1/qor.1"),
        QStringLiteral("share/doc/skarnhold-map-editor/copyright"),
    };
    for (const QString& p : paths)
        QTest::newRow(qPrintable(p)) << p;
}

void TestInstall::filesPresent() {
    QFETCH(QString, path);
    const QFileInfo info(installed(path));
    // An empty file counts as missing.
    QVERIFY2(info.isFile() && info.size() > 0, qPrintable(info.filePath()));
    if (path == QStringLiteral("bin/qor"))
        QVERIFY(info.isExecutable());
    // The tileset is there whole: every picture the build drew, at both sizes.
    if (path.startsWith(QStringLiteral("share/qor/graphics"))) {
        // Two rows of the table lie under share/qor/graphics, so this comparison runs once for
        // each of them, with the same result.
        const QString built = QStringLiteral(QOR_BINARY_DIR "/graphics");
        // Two trees with four folders each make eight comparisons, from "sprites" to
        // "hires/toolbar".
        for (const char* tree : {"", "hires/"})
            for (const char* sub : {"sprites", "masks", "icons", "toolbar"}) {
                const QString s = QString::fromLatin1(tree) + QString::fromLatin1(sub);
                const QStringList files = QDir(built + u'/' + s).entryList(QDir::Files);
                // Listing a folder that does not exist also gives an empty list. Without this
                // check, a folder missing on both sides would compare as equal.
                QVERIFY2(!files.isEmpty(), qPrintable(s));
                // entryList() sorts by name, so the lists can be compared directly. This finds
                // missing and surplus files, but compares names and not contents.
                QCOMPARE(QDir(installed(QStringLiteral("share/qor/graphics/") + s))
                             .entryList(QDir::Files),
                         files);
            }
    }
    // Nothing of the build's own (tests, tools, libraries) is installed.
    if (path == QStringLiteral("bin/qor"))
        QCOMPARE(QDir(installed(QStringLiteral("bin"))).entryList(QDir::Files),
                 QStringList{u"qor"_qs});
}

void TestInstall::iconPictures() {
    // Both places of %1 take the same number: 16 leads to the folder "16x16". The picture must
    // have the size its folder promises, because a desktop picks the icon by folder.
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString path = installed(QStringLiteral("share/icons/hicolor/%1x%1/apps/").arg(size) +
                                       kId + QStringLiteral(".png"));
        const QImage image(path);
        QVERIFY2(!image.isNull(), qPrintable(path));
        QCOMPARE(image.size(), QSize(size, size));
        // Drawn, with a transparent corner and an opaque middle.
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
        // The size was checked above, so size / 2 lies inside the picture: for 16 this is the
        // pixel (8, 8).
        QCOMPARE(qAlpha(image.pixel(size / 2, size / 2)), 255);
    }
    QXmlStreamReader svg(readFile(installed(QStringLiteral("share/icons/hicolor/scalable/apps/") +
                                            kId + QStringLiteral(".svg"))));
    int paths = 0;
    while (!svg.atEnd()) {
        // End tags, text and comments are passed over, so each element is looked at once.
        if (svg.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (svg.name() == u"svg")
            QCOMPARE(svg.attributes().value(QStringLiteral("viewBox")).toString(),
                     u"0 0 256 256"_qs);
        else if (svg.name() == u"path")
            ++paths;
    }
    // atEnd() is also true after a parse error, so a broken file ends the loop early and shows up
    // only here.
    QVERIFY2(!svg.hasError(), qPrintable(svg.errorString()));
    QVERIFY(paths >= 4);
}

// Exports the same installed sample with the installed program and with the one in the build
// folder, then compares the two pictures byte by byte. As the map is the same file, a difference
// can only come from the programs or their tilesets.
void TestInstall::installedProgramFindsItsTileset() {
    // Run from an unrelated folder, with no tileset named: the installed program must
    // find share/qor/graphics on its own, and draw exactly what the build draws.
    const QString sample = installed(QStringLiteral("share/qor/examples/sample.qor"));
    const QString out = work_.filePath(QStringLiteral("installed.bmp"));
    const Run exported = run(installed(QStringLiteral("bin/qor")),
                             {QStringLiteral("--export"), out, sample}, work_.path());
    QVERIFY2(exported.exit_code == 0, exported.err.constData());
    // A message on standard error fails the test even if the exit code is 0.
    QVERIFY(exported.err.isEmpty());

    const QString reference = work_.filePath(QStringLiteral("built.bmp"));
    const Run built = run(QStringLiteral(QOR_EXECUTABLE),
                          {QStringLiteral("--export"), reference, QStringLiteral("--tileset"),
                           QStringLiteral(QOR_BINARY_DIR "/graphics"), sample});
    QCOMPARE(built.exit_code, 0);
    const QByteArray picture = readFile(out);
    // The bitmap signature is checked first, because two empty or unreadable files would also be
    // equal to each other.
    QVERIFY(picture.startsWith("BM"));
    QVERIFY(picture == readFile(reference));
}

void TestInstall::desktopEntry() {
    const auto keys = desktop_entry(
        installed(QStringLiteral("share/applications/") + kId + QStringLiteral(".desktop")));
    QCOMPARE(keys.value(QStringLiteral("Name")), QStringLiteral("Skarnhold Map Editor"));
    QCOMPARE(keys.value(QStringLiteral("Type")), QStringLiteral("Application"));
    // A double-click passes the file.
    QCOMPARE(keys.value(QStringLiteral("Exec")), QStringLiteral("qor %f"));
    // This is an icon name without folder or extension; the desktop looks it up in the icon theme,
    // where iconPictures() expects files of that name.
    QCOMPARE(keys.value(QStringLiteral("Icon")), kId);
    // The value is a list with semicolons between and after the types. Splitting it demands a
    // whole entry, so a longer type that merely contains ours does not count.
    QVERIFY(keys.value(QStringLiteral("MimeType")).split(u';').contains(kMimeType));
    // The program the entry starts is the one installed.
    QVERIFY(QFileInfo(installed(QStringLiteral("bin/") + keys.value(QStringLiteral("TryExec"))))
                .isExecutable());
}

void TestInstall::desktopEntryValidates() {
    // The search goes through PATH and gives an empty string when the tool is absent; the test is
    // then skipped, not failed.
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    if (tool.isEmpty())
        QSKIP("desktop-file-validate is not installed (Debian package desktop-file-utils)");
    const Run check =
        run(tool,
            {installed(QStringLiteral("share/applications/") + kId + QStringLiteral(".desktop"))});
    // Both outputs go into the failure message, whichever of them the tool writes its findings to.
    QVERIFY2(check.exit_code == 0, (check.out + check.err).constData());
    QVERIFY2(check.out.isEmpty(), check.out.constData()); // not even a hint
}

void TestInstall::metainfoValidates() {
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("appstreamcli"));
    if (tool.isEmpty())
        QSKIP("appstreamcli is not installed (Debian package appstream)");
    // With --no-net the tool does not try to reach the web addresses in the file, so the result
    // does not depend on a connection.
    const Run check =
        run(tool,
            {QStringLiteral("validate"), QStringLiteral("--no-net"),
             installed(QStringLiteral("share/metainfo/") + kId + QStringLiteral(".metainfo.xml"))});
    QVERIFY2(check.exit_code == 0, (check.out + check.err).constData());
    // Neither errors nor warnings.
    QVERIFY2(!check.out.contains("E: ") && !check.out.contains("W: "), check.out.constData());
}

// Reads the installed MIME package as plain XML and compares its rule with the sample map, so this
// test needs no external tool. When an element occurs more than once, the last one read wins.
void TestInstall::mimeMagicMatchesMapFiles() {
    QXmlStreamReader xml(
        readFile(installed(QStringLiteral("share/mime/packages/") + kId + QStringLiteral(".xml"))));
    QString type, glob, magic;
    // Stays at -1 when the file has no string match, which the comparison with 0 below then
    // reports.
    int offset = -1;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        if (xml.name() == u"mime-type")
            type = a.value(QStringLiteral("type")).toString();
        else if (xml.name() == u"glob")
            glob = a.value(QStringLiteral("pattern")).toString();
        else if (xml.name() == u"match" && a.value(QStringLiteral("type")) == u"string") {
            magic = a.value(QStringLiteral("value")).toString();
            offset = a.value(QStringLiteral("offset")).toInt();
        }
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QCOMPARE(type, kMimeType);
    QCOMPARE(glob, QStringLiteral("*.qor"));
    QCOMPARE(offset, 0);
    // The magic is a real map's first line: the sample, and a map the editor writes.
    const QByteArray sample = readFile(installed(QStringLiteral("share/qor/examples/sample.qor")));
    // Adding the line end makes the magic the entire first line: "QOR_3" matches a file that
    // begins "QOR_3\r\n", but not one that begins "QOR_31".
    QVERIFY(sample.startsWith(magic.toLatin1() + "\r\n"));
    QCOMPARE(magic, QStringLiteral("QOR_3"));
}

void TestInstall::mimeDatabaseRecognisesMaps() {
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("update-mime-database"));
    if (tool.isEmpty())
        QSKIP("update-mime-database is not installed (Debian package shared-mime-info)");
    // A data folder that holds only our type, first in the search path, as a desktop
    // sees it after installing the package.
    QTemporaryDir data;
    // update-mime-database reads the folder "packages" below the one it is given, and
    // QFile::copy() creates no folders, so this comes before the copy.
    QVERIFY(QDir(data.path()).mkpath(QStringLiteral("mime/packages")));
    QVERIFY(QFile::copy(
        installed(QStringLiteral("share/mime/packages/") + kId + QStringLiteral(".xml")),
        data.filePath(QStringLiteral("mime/packages/") + kId + QStringLiteral(".xml"))));
    const Run update = run(tool, {data.filePath(QStringLiteral("mime"))});
    QVERIFY2(update.exit_code == 0, update.err.constData());
    // Set before the first use of QMimeDatabase, which finds its data folders through these
    // variables. The user's folder, here the temporary one, takes precedence over those in
    // XDG_DATA_DIRS.
    qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
    qputenv("XDG_DATA_DIRS", QByteArray("/usr/local/share:/usr/share"));

    // By content alone (no extension), by name alone, and neither.
    const QByteArray map = readFile(installed(QStringLiteral("share/qor/examples/sample.qor")));
    // Content matching ignores the name, and extension matching does not look into the file. The
    // two cases expected to fail differ from a map in one point each: "QOR_2" is another version,
    // and the notes contain "QOR_3" but not at offset 0.
    const struct {
        const char* name;
        QByteArray content;
        QMimeDatabase::MatchMode mode;
        bool ours;
    } cases[] = {
        {"sample-map", map, QMimeDatabase::MatchContent, true},
        {"sample-map-lf", QByteArray("QOR_3\n1\n1\ngraphics/\n"), QMimeDatabase::MatchContent,
         true},
        {"named.qor", QByteArray("not a map at all\n"), QMimeDatabase::MatchExtension, true},
        {"sample.qor", map, QMimeDatabase::MatchDefault, true},
        {"older-version", QByteArray("QOR_2\r\n1\r\n"), QMimeDatabase::MatchContent, false},
        {"notes", QByteArray("About QOR_3 maps\n"), QMimeDatabase::MatchContent, false},
    };
    QMimeDatabase db;
    for (const auto& c : cases) {
        const QString path = work_.filePath(QString::fromLatin1(c.name));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(c.content);
        // Closing writes the buffered bytes to disk; before that, the lookup by content could find
        // an empty file.
        file.close();
        const QString found = db.mimeTypeForFile(path, c.mode).name();
        // Compares two truths, so a case marked false fails when the file is taken for a map.
        QVERIFY2((found == kMimeType) == c.ours,
                 qPrintable(QString::fromLatin1(c.name) + u": "_qs + found));
    }
    // Inheriting from plain text lets a desktop offer text editors for a map as well.
    QVERIFY(db.mimeTypeForName(kMimeType).inherits(QStringLiteral("text/plain")));
}

// Runs without a GUI application and so without a display; QImage works without one. The include
// below is needed because a class with Q_OBJECT is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestInstall)
#include "test_install.moc"
