// SPDX-License-Identifier: MIT
#include "app/headlessoutput.h"

#include "app/quietqt.h"
#include "app/tilesetlocation.h"

#include <QCoreApplication>
#include <QGuiApplication>

namespace qor {

// Gives the modes without a window their option reading, their output and their Qt setup. A mode
// is picked with asks_for_mode, walks its arguments with read_option and hands the outcome to
// answer_usage. Only when that returns nothing does it pass its work to run_headless, which sees
// to a QGuiApplication first. Errors travel as optional strings, where nothing means success.
void print_line(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
}

void print_error(const QString& message) {
    print_line(stderr, QStringLiteral("qor: ") + message.simplified());
}

std::optional<QString> read_option(const QStringList& arguments, qsizetype& i,
                                   const std::function<bool(const QString&)>& takes_value,
                                   OptionArgument& option) {
    const QString& arg = arguments[i];
    // The split is at the first "=", so "--export=a=b.png" has the value "a=b.png".
    const qsizetype equals = arg.indexOf(u'=');
    option.name = equals < 0 ? arg : arg.left(equals);
    option.value.clear();
    if (!takes_value(option.name)) {
        if (equals >= 0)
            return QStringLiteral("%1 takes no value").arg(option.name);
        return std::nullopt;
    }
    if (equals >= 0)
        option.value = arg.mid(equals + 1);
    else if (i + 1 < arguments.size())
        option.value = arguments[++i];
    else
        return QStringLiteral("%1 needs a value").arg(option.name);
    return std::nullopt;
}

std::optional<int> answer_usage(const std::optional<QString>& parse_error, bool help, bool version,
                                const char* usage) {
    if (parse_error) {
        print_error(*parse_error + QStringLiteral(" (see --help)"));
        return kExitUsage;
    }
    if (help) {
        std::fputs(usage, stdout);
        std::fflush(stdout);
        return kExitOk;
    }
    if (version) {
        print_line(stdout, QStringLiteral("qor " QOR_VERSION));
        return kExitOk;
    }
    return std::nullopt;
}

bool asks_for_mode(const QStringList& arguments, const QString& flag, bool with_value) {
    for (const QString& arg : arguments) {
        // What follows "--" is a file name, even if it looks like the flag.
        if (arg == QStringLiteral("--"))
            return false;
        if (arg == flag || (with_value && arg.startsWith(flag + u'=')))
            return true;
    }
    return false;
}

int run_headless(const QString& mode, const std::function<int()>& work) {
    // Declared before the application below, so it is destroyed after it and also covers Qt's
    // start and shutdown.
    const QuietQt quiet;
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return work();
    if (QCoreApplication::instance()) {
        print_error(QStringLiteral("%1 needs a graphical application object").arg(mode));
        return kExitFailed;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // QGuiApplication keeps using argc and argv, so both must outlive `app`.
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
