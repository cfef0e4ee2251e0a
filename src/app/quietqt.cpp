// SPDX-License-Identifier: MIT
#include "app/quietqt.h"

#include <QtGlobal>

namespace qor {

namespace {

// Filters Qt's messages for the lifetime of a QuietQt object: the constructor installs the filter
// and keeps the earlier handler here, for passing on serious messages and for the destructor to
// restore.
QtMessageHandler g_previous_handler = nullptr;

void quiet_message_handler(QtMsgType type, const QMessageLogContext& context,
                           const QString& message) {
    if ((type == QtCriticalMsg || type == QtFatalMsg) && g_previous_handler)
        g_previous_handler(type, context, message);
}

} // namespace

QuietQt::QuietQt() {
    g_previous_handler = qInstallMessageHandler(quiet_message_handler);
}

QuietQt::~QuietQt() {
    qInstallMessageHandler(g_previous_handler);
}

} // namespace qor
