// SPDX-License-Identifier: MIT
// Start-up: the command line, the tileset with its progress on the map picture, the
// first tool and the map named on the command line.
#include "app/qor1.h"

#include "app/commandline.h"
#include "app/mapimage.h"
#include "app/tilesetlocation.h"
#include "tileset/loadgraphics.h"
#include "view/viewbuffer.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QToolButton>

namespace qor {

void TForm1::FormCreate(const QStringList& args) {
    restoreWindowPlace();
    s_.view_width = Map_Image->width();
    s_.view_height = Map_Image->height();
    s_.map_file_name.clear();
    s_.hex_numbering = false;
    s_.underwater_roads = false;
    s_.underwater_features = false;
    s_.map_saved = true;
    s_.menus_built = false;
    restoreViewOptions();

    CommandLineContext context;
    context.default_folder = default_tileset_folder();
    context.exists = [](const QString& arg) { return QFileInfo::exists(arg); };
    context.choose_tileset_file = [this] { return dialogs_.openFile(FileKind::Tileset); };
    const StartupArguments start = parse_command_line(args, context);
    // No folder on the command line: the last tileset used, else the bundled one.
    QString folder = start.tileset_folder;
    if (folder.isEmpty())
        folder = rememberedTilesetFolder();
    if (folder.isEmpty())
        folder = context.default_folder;

    Resize_Map_Image(s_);
    Clear_Map_Image(s_);
    // Show the window now, so that the loading messages are seen as they are written.
    show();
    // The map takes the keys first: panning works without a click on it.
    Map_Image->setFocus();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    Map_Image->repaint();

    // No tool until the tileset is loaded.
    s_.tool_mode = 0;
    if (!Loadgraphics(folder)) {
        Level_Button->setChecked(false);
        restoreZoom();
        return;
    }
    s_.tool_mode = RaiseGround;
    tb_[0]->setChecked(true);
    reset_toolbox();
    if (!start.map_file.isEmpty())
        Load_Map(start.map_file);
    restoreZoom();
    startAutosave();
}

bool TForm1::Loadgraphics(const QString& folder) {
    if (s_.menus_built)
        Clear_Menus();
    s_.tileset_folder = folder;
    Clear_Map_Image(s_);
    LoadProgress progress;
    progress.write = [this](const QString& text, int line) { writeProgress(text, line); };
    progress.repaint = [this] { Map_Image->repaint(); };
    const std::optional<QString> error = qor::Loadgraphics(folder, s_.tiles, progress);
    Map_Image->repaint();
    if (error) {
        dialogs_.error(*error);
        return false;
    }
    loaded_tileset_folder_ = folder;
    Setup_Menus();
    return true;
}

/// Writes one line of loading progress on the map picture in the loading font: the
/// heading (line 0) at the top, line n from y 10 * n + 5 on.
void TForm1::writeProgress(const QString& text, int line) {
    if (s_.map_image.isNull())
        return;
    QPainter painter(&s_.map_image);
    painter.setFont(Load_font->font());
    painter.setPen(palette().color(QPalette::WindowText));
    const int y = line == 0 ? 0 : 10 * line + 5;
    painter.drawText(QRect(5, y, s_.map_image.width() - 5, 12), Qt::AlignLeft | Qt::AlignTop, text);
}

} // namespace qor
