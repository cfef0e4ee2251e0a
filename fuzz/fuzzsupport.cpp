// SPDX-License-Identifier: MIT
#include "fuzzsupport.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace qor::fuzz {

namespace {

/// Warnings from Qt (image plugins, fonts) would flood the fuzzer's log at thousands
/// of runs a second; fatal messages still abort.
void quiet_messages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "Qt fatal: %s\n", qPrintable(message));
        std::abort();
    }
}

// The folder is made on the first call, and the static's destructor deletes it with its contents
// at a normal exit; std::abort() runs no destructors.
QTemporaryDir& scratch_dir() {
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/qor-fuzz-XXXXXX"));
    return dir;
}

} // namespace

void start_application() {
    // QGuiApplication keeps references to argc and argv for as long as it lives, so they must
    // outlast this call.
    static int argc = 1;
    static char name[] = "qor-fuzz";
    static char* argv[] = {name, nullptr};
    // The platform plugin is chosen while the application object is built, so this must come
    // first; a value set by the caller wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const QString runtime = scratch_folder() + QStringLiteral("xdg-runtime");
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    }
    // Installed before the application exists, so that warnings from its construction are dropped
    // too.
    qInstallMessageHandler(quiet_messages);
    static QGuiApplication app(argc, argv);
}

const QString& scratch_folder() {
    static const QString folder = [] {
        if (!scratch_dir().isValid()) {
            std::fprintf(stderr, "cannot make a scratch folder in %s\n",
                         qPrintable(QDir::tempPath()));
            std::exit(2);
        }
        return scratch_dir().path() + QLatin1Char('/');
    }();
    return folder;
}

void write_file(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // QFile buffers, so write() can accept every byte though the disk is full; flush() brings that
    // error out here.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes) != bytes.size() || !file.flush()) {
        std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(path),
                     qPrintable(file.errorString()));
        std::exit(2);
    }
}

void fail(const char* file, int line, const char* condition, const QString& detail) {
    std::fprintf(stderr, "%s:%d: check failed: %s\n%s\n", file, line, condition,
                 qPrintable(detail));
    std::abort();
}

// Takes whole bytes and masks off the surplus: for a count of 12, the bytes 0x34 0xAB give 0xAB34,
// then 0xB34. The unused high bits are lost, not kept for the next call. A count of 64 skips the
// mask, since shifting a 64-bit value by 64 is undefined.
std::uint64_t FuzzInput::bits(int count) {
    std::uint64_t value = 0;
    for (int shift = 0; shift < count; shift += 8)
        value |= std::uint64_t(byte()) << shift;
    return count >= 64 ? value : value & ((std::uint64_t(1) << count) - 1);
}

// Copies the remaining bytes without moving the read position.
QByteArray FuzzInput::rest() const {
    return QByteArray(reinterpret_cast<const char*>(data_ + pos_), qsizetype(remaining()));
}

} // namespace qor::fuzz
