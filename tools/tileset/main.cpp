// SPDX-License-Identifier: MIT
// Placeholder until the generator lands: writes only the information file.
#include <QDir>
#include <QFile>
#include <QGuiApplication>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc < 2)
        return 2;
    const QString out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(out);
    QFile inf(out + QStringLiteral("/QORtiles.inf"));
    if (!inf.open(QIODevice::WriteOnly))
        return 1;
    inf.write("# placeholder\r\n");
    return 0;
}
