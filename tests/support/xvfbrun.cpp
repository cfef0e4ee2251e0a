// SPDX-License-Identifier: MIT
#include "support/xvfbrun.h"

namespace qor::test {

void start_in_xvfb(QProcess& run, const QString& xvfb, const QString& script, const QString& name,
                   const QStringList& arguments, const QString& config_home,
                   const QProcessEnvironment& extra) {
    run.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config_home);
    env.insert(extra);
    run.setProcessEnvironment(env);
    run.start(xvfb, QStringList{QStringLiteral("-a"), QStringLiteral("-s"),
                                QStringLiteral("-screen 0 1024x768x24"), QStringLiteral("env"),
                                QStringLiteral("QT_QPA_PLATFORM=xcb"), QStringLiteral("sh"),
                                QStringLiteral("-c"), script, name} +
                        arguments);
}

} // namespace qor::test
