// SPDX-License-Identifier: MIT
#include "support/xvfbrun.h"

#include "model/hexmap.h"
#include "model/mapfile.h"
#include "model/newmap.h"

#include <QFile>
#include <QTemporaryDir>

namespace qor::test {

// Runs a shell script inside a private X server and supplies a map file for it to open. The
// environment is built in layers, system first, then the settings folder, then `extra`, so a later
// entry replaces an earlier one.
void start_in_xvfb(QProcess& run, const QString& xvfb, const QString& script, const QString& name,
                   const QStringList& arguments, const QString& config_home,
                   const QProcessEnvironment& extra) {
    run.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config_home);
    env.insert(extra);
    run.setProcessEnvironment(env);
    // `-a` makes xvfb-run pick a free server number, so parallel runs do not collide. `env` sets
    // xcb inside the server, so it wins even over a platform given in `extra`.
    run.start(xvfb, QStringList{QStringLiteral("-a"), QStringLiteral("-s"),
                                QStringLiteral("-screen 0 1024x768x24"), QStringLiteral("env"),
                                QStringLiteral("QT_QPA_PLATFORM=xcb"), QStringLiteral("sh"),
                                QStringLiteral("-c"), script, name} +
                        arguments);
}

QString sample_map_file(const QTemporaryDir& dir) {
    const QString shipped = QStringLiteral(QOR_SOURCE_DIR "/examples/sample.qor");
    if (QFile::exists(shipped))
        return shipped;
    const HexMap blank(15, 17, blank_hex(Tileset{}));
    const QString path = dir.filePath(QStringLiteral("sample.qor"));
    // A value from write_map_file means failure, hence the empty string.
    return write_map_file(path, blank, QStringLiteral("graphics/")) ? QString() : path;
}

} // namespace qor::test
