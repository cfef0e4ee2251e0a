// SPDX-License-Identifier: MIT
// Draws the program's icon into an icon theme tree:
//   make_app_icon OUTDIR
// writes OUTDIR/hicolor/scalable/apps/<id>.svg and OUTDIR/hicolor/NxN/apps/<id>.png.
#include "app/appicon.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSaveFile>

#include <cstdio>

namespace {

// Writes one icon as an SVG and then as a PNG for each listed size into a hicolor tree under the
// given folder, making each directory before the file in it; the first failure ends the run with
// exit code 1, and files already written stay.
bool write_text(const QString& path, const QString& text) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    const QByteArray bytes = text.toUtf8();
    // QSaveFile replaces the target only in commit(), so a short write returns false first and
    // leaves an existing file as it was.
    return file.write(bytes) == bytes.size() && file.commit();
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: make_app_icon OUTDIR\n", stderr);
        return 2;
    }
    const QString root = QFile::decodeName(argv[1]) + QStringLiteral("/hicolor/");
    const QString name = QString::fromLatin1(qor::kDesktopId);
    const QString scalable = root + QStringLiteral("scalable/apps/");
    if (!QDir().mkpath(scalable) ||
        !write_text(scalable + name + QStringLiteral(".svg"), qor::app_icon_svg())) {
        std::fprintf(stderr, "make_app_icon: cannot write %s\n", qPrintable(scalable));
        return 1;
    }
    for (const int size : qor::app_icon_sizes()) {
        // Both %1 marks take the size, so 48 gives 48x48/apps/.
        const QString folder = root + QStringLiteral("%1x%1/apps/").arg(size);
        if (!QDir().mkpath(folder) ||
            !qor::app_icon_image(size).save(folder + name + QStringLiteral(".png"), "PNG")) {
            std::fprintf(stderr, "make_app_icon: cannot write %s\n", qPrintable(folder));
            return 1;
        }
    }
    return 0;
}
