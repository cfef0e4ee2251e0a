// SPDX-License-Identifier: MIT
#pragma once

#include "model/underlay.h"
#include "view/groundtrace.h"
#include "view/underlaypicture.h"

#include <QObject>
#include <QPointer>
#include <QString>

class QAction;
class QMenu;
class QWidget;

namespace qor {

class DialogProvider;
class MapDocument;
class MapView;
class PointPickTool;
class Tool;
class ToolManager;
class UnderlayAlignDialog;
class UnderlayFillDialog;

/// Map > Underlay: a scanned board shown under the map to trace it. Opens the image,
/// switches it off and on, sets the map's opacity over it, aligns it to the grid by
/// reference points and fills the map's grounds from its colours.
///
/// The underlay belongs to the map shown: a new or opened map starts without one, and
/// takes the one kept beside its file (underlay_file_for()) when there is one. Every
/// change of the underlay is written to that file at once while the map has a file;
/// a map saved under a new name takes its underlay along. The map file itself, the
/// export and the print never hold it.
class UnderlayController final : public QObject {
    Q_OBJECT
public:
    UnderlayController(MapDocument& document, MapView& view, ToolManager& tools,
                       DialogProvider& dialogs, QWidget* window);
    ~UnderlayController() override;

    /// Adds the Underlay sub-menu to the Map menu.
    void addMenu(QMenu* map);

    /// Open Image...: asks for the picture.
    void openImageDialog();
    /// Shows the picture at `path` under the map, scaled to fit the map, as a new
    /// underlay; a picture that cannot be read says why and changes nothing.
    bool openImage(const QString& path);
    /// Show Underlay.
    void setShown(bool shown);
    /// Opacity: how opaque the map is drawn over the image, one of kUnderlayOpacities.
    void setMapOpacity(int percent);
    /// Align Underlay...: opens the alignment beside the map; clicks on the map give its
    /// points until it is closed.
    void align();
    /// Fill Ground from Underlay...: opens the proposal; OK applies it as one step.
    void fill();
    /// Remove Underlay: the map goes without it, and its file beside the map is removed.
    void remove();

    const Underlay& underlay() const { return underlay_; }
    const UnderlayPicture& picture() const { return picture_; }
    /// The alignment or fill dialog while it is open.
    UnderlayAlignDialog* alignDialog() const;
    UnderlayFillDialog* fillDialog() const;
    /// The grounds the underlay proposes now, every hex matched (no tolerance).
    GroundTrace traceGrounds() const;

signals:
    /// A word for the status bar ("Fill Ground from Underlay: 212 hexes changed").
    void notice(const QString& text);

private:
    void mapReplaced();
    void filePathChanged();
    /// Loads the underlay kept beside the map at `map_path`, if any.
    void loadFor(const QString& map_path);
    /// Writes the underlay beside the map's file (or removes a file left there when
    /// there is none); nothing for a map without a file.
    void store();
    void showUnderlay();
    void updateActions();
    void alignmentChanged();
    void placeBesideWindow(QWidget* dialog) const;
    void alignFinished(bool accepted);
    QAction* action(const char* name) const;

    MapDocument& document_;
    QPointer<MapView> view_;
    ToolManager& tools_;
    DialogProvider& dialogs_;
    QWidget* window_;
    QMenu* menu_ = nullptr;
    Underlay underlay_;
    UnderlayPicture picture_;
    PointPickTool* pick_ = nullptr;
    Tool* tool_before_align_ = nullptr;
    QPointer<UnderlayAlignDialog> align_dialog_;
    QPointer<UnderlayFillDialog> fill_dialog_;
    bool replacing_ = false; ///< a map replaced as a whole, its file path to follow
    QString stored_for_;     ///< the map file whose underlay file was read or written last
    QString failed_store_;   ///< a file that could not be written (said once)
};

} // namespace qor
