// SPDX-License-Identifier: MIT
#include "app/sightcommands.h"

#include "app/mapview.h"
#include "app/menuitems.h"
#include "app/profiledock.h"
#include "app/statusbar.h"
#include "app/viewshedoverlay.h"
#include "edit/mapdocument.h"
#include "edit/toolmanager.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>

namespace qor {

// The window becomes the parent of this object, which is therefore deleted with it. The document,
// the tools and the status bar are kept as references and must live as long as it does.
SightCommands::SightCommands(MapDocument& document, ToolManager& tools, MapView& view,
                             MapStatusBar& status, QMainWindow& window)
    : QObject(&window), document_(document), tools_(tools), status_(status) {
    SightTool& tool = tools.sightTool();
    // The callback refers to the tool itself, not to the local name, so it stays valid after the
    // constructor for as long as the tool exists.
    dock_ = new ProfileDock(
        tool.session(), [&tool] { return tool.statusText(); }, &window);
    dock_->setAllowedAreas(Qt::AllDockWidgetAreas);
    window.addDockWidget(Qt::BottomDockWidgetArea, dock_);
    dock_->hide();
    overlay_ = new ViewshedOverlay(tool.session(), view);
    view.addOverlay(overlay_);
    // The first time the tool is chosen in a run, the profile comes with it.
    connect(&tools, &ToolManager::toolChanged, this, [this] {
        // The flag is set at the first choice and not reset here, so a user who closes the dock
        // does not get it back each time the tool is chosen.
        if (tools_.current() != &tools_.sightTool() || dock_offered_)
            return;
        dock_offered_ = true;
        dock_->show();
    });
    connect(&document, &MapDocument::mapReplaced, this, &SightCommands::noteTerrain);
    // The signal reports only later replacements; this call sets the note for the document as it
    // is now.
    noteTerrain();
}

SightSession& SightCommands::session() {
    return tools_.sightTool().session();
}

void SightCommands::addViewItems(QMenu* view) {
    add_separator(view, "N7");
    // The dock's own toggle action is used, so the check mark follows the dock however it is shown
    // or closed.
    QAction* profile = dock_->toggleViewAction();
    profile->setObjectName(QStringLiteral("SightProfile1"));
    profile->setText(QStringLiteral("Line of Sight &Profile"));
    view->addAction(profile);
    QAction* shed = add_item(view, "Viewshed1", QStringLiteral("Vie&wshed"));
    shed->setCheckable(true);
    shed->setStatusTip(QStringLiteral(
        "Shade the hexes the observer of the line of sight cannot see (never in exports)"));
    connect(shed, &QAction::toggled, this, &SightCommands::showViewshed);
    QAction* reverse =
        add_item(view, "ViewshedReverse1", QStringLiteral("Viewshed: Hexes That &Cannot See It"));
    reverse->setCheckable(true);
    reverse->setStatusTip(QStringLiteral("Hatch the hexes from which the observer cannot be seen"));
    connect(reverse, &QAction::toggled, this,
            [this](bool on) { session().setViewshedReverse(on); });
}

void SightCommands::showViewshed(bool shown) {
    // The session is told first, so the viewshed is already switched on when the user then picks
    // an observer.
    session().setViewshedShown(shown);
    if (!shown || session().observer())
        return;
    // No observer yet: the tool that chooses one.
    if (document_.hasTiles())
        tools_.choose({LineOfSight, 0});
    status_.showNotice(QStringLiteral(
        "Press on a hex with the Line of Sight tool: the viewshed shows what it sees"));
}

void SightCommands::noteTerrain() {
    const Tileset& tiles = document_.tiles();
    // Without tiles the note is emptied as well: it speaks of a loaded tileset whose terrain did
    // not come from a file.
    dock_->setNote(document_.hasTiles() && !tiles.terrain.from_file
                       ? QStringLiteral("This tileset has no terrain file (QORterrain.inf): "
                                        "only the levels of the hexes block.")
                       : QString());
}

} // namespace qor
