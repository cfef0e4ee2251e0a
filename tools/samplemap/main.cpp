// SPDX-License-Identifier: MIT
// make_sample_map <map.qor> [<tileset folder> <preview.png>]: writes the sample map of
// the default tileset and, when asked, a picture of it for a quick look.
#include "model/mapfile.h"
#include "preview.h"
#include "samplemap.h"
#include "tileset/loadgraphics.h"

#include <QGuiApplication>
#include <QTextStream>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    if (argc != 2 && argc != 4) {
        err << "usage: make_sample_map <map.qor> [<tileset folder> <preview.png>]\n";
        return 2;
    }
    const qor::HexMap map = sample::make_sample_map();
    if (const auto error = qor::write_map_file(QString::fromLocal8Bit(argv[1]), map,
                                               QStringLiteral("graphics\\"))) {
        err << *error << "\n";
        return 1;
    }
    if (argc == 2)
        return 0;
    qor::Tileset tiles;
    QString folder = QString::fromLocal8Bit(argv[2]);
    if (!folder.endsWith(u'/'))
        folder += u'/';
    if (const auto error = qor::Loadgraphics(folder, tiles)) {
        err << *error << "\n";
        return 1;
    }
    const QString png = QString::fromLocal8Bit(argv[3]);
    // A palette picture keeps the preview small enough to ship beside the map.
    const QImage preview = sample::render_preview(map, tiles)
                               .convertToFormat(QImage::Format_Indexed8, Qt::DiffuseDither);
    if (!preview.save(png)) {
        err << "Cannot write " << png << "\n";
        return 1;
    }
    return 0;
}
