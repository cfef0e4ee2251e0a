// SPDX-License-Identifier: MIT
#include "app/headlessoutput.h"

#include "app/quietqt.h"
#include "app/tilesetlocation.h"

#include <QCoreApplication>
#include <QGuiApplication>

namespace qor {

void print_line(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
}

void print_error(const QString& message) {
    print_line(stderr, QStringLiteral("qor: ") + message.simplified());
}

bool asks_for_mode(const QStringList& arguments, const QString& flag, bool with_value) {
    for (const QString& arg : arguments) {
        if (arg == QStringLiteral("--"))
            return false;
        if (arg == flag || (with_value && arg.startsWith(flag + u'=')))
            return true;
    }
    return false;
}

int run_headless(const QString& mode, const std::function<int()>& work) {
    const QuietQt quiet;
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return work();
    if (QCoreApplication::instance()) {
        print_error(QStringLiteral("%1 needs a graphical application object").arg(mode));
        return kExitFailed;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static char program[] = "qor";
    static char* argv[] = {program, nullptr};
    int argc = 1;
    QGuiApplication app(argc, argv);
    return work();
}

QString headless_tileset_folder(const QString& dir) {
    if (dir.isEmpty())
        return default_tileset_folder();
    if (dir.endsWith(u'/') || dir.endsWith(u'\\'))
        return dir;
    return dir + u'/';
}

} // namespace qor
