// SPDX-License-Identifier: MIT
// Every test program runs in a home of its own (tests/support/testhome.cpp), and so does
// the editor it starts: settings, recent files and recovery copies that the user of the
// machine keeps never reach a test.
#include "support/testhome.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace qor::test;

class TestOwnHome : public QObject {
    Q_OBJECT

private slots:
    // HOME and the XDG base folders are folders of this run, apart from the user's own
    // home; the runtime folder is private, as Qt wants it.
    void foldersAreFreshAndPrivate() {
        const QString home = test_home();
        QVERIFY(!home.isEmpty());
        QVERIFY(QFileInfo(home).isDir());
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME",
                                 "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
            const QString value = qEnvironmentVariable(name);
            QVERIFY2(value.startsWith(home + u'/'),
                     qPrintable(u"%1=%2"_qs.arg(QLatin1StringView(name), value)));
            QVERIFY2(QFileInfo(value).isDir(), name);
        }
        QCOMPARE(QDir::homePath(), qEnvironmentVariable("HOME"));
        if (const passwd* user = ::getpwuid(::getuid())) {
            const QString own = QDir(QString::fromLocal8Bit(user->pw_dir)).canonicalPath();
            QVERIFY(!own.isEmpty());
            QVERIFY2(!home.startsWith(own + u'/'), qPrintable(home));
        }
        struct stat st {};
        QCOMPARE(::stat(qgetenv("XDG_RUNTIME_DIR").constData(), &st), 0);
        QCOMPARE(int(st.st_mode & 0777), 0700);
        // Empty but for the folders themselves: nothing of an earlier run.
        QVERIFY(QDir(qEnvironmentVariable("XDG_DATA_HOME")).isEmpty());
        QVERIFY(QDir(qEnvironmentVariable("XDG_CONFIG_HOME")).isEmpty());
        QVERIFY(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                    .startsWith(home + u'/'));
    }

    // The real editor started by a test keeps its recovery folder in the test's home.
    void startedEditorUsesTheTestsHome() {
        if (!QFile::exists(QStringLiteral(QOR_DEFAULT_TILESET_DIR "QORtiles.inf")))
            QSKIP("the default tileset has not been built");
        const QDir recovery(qEnvironmentVariable("XDG_DATA_HOME") +
                            QStringLiteral("/Skarnhold/Skarnhold Map Editor/recovery"));
        QProcess editor;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        editor.setProcessEnvironment(env);
        editor.setProcessChannelMode(QProcess::MergedChannels);
        editor.start(QStringLiteral(QOR_EXECUTABLE), QStringList{});
        QVERIFY(editor.waitForStarted());
        // Its autosave takes a lock in its recovery folder as soon as it runs.
        QDeadlineTimer deadline(30000);
        bool locked = false;
        while (!locked && editor.state() == QProcess::Running && !deadline.hasExpired()) {
            QTest::qWait(100);
            locked = !recovery.entryList({QStringLiteral("*.lock")}, QDir::Files | QDir::Hidden)
                          .isEmpty();
        }
        editor.kill();
        editor.waitForFinished(10000);
        QVERIFY2(locked, editor.readAll().constData());
    }
};

QTEST_GUILESS_MAIN(TestOwnHome)
#include "test_ownhome.moc"
