// SPDX-License-Identifier: MIT
#include "app/hexsidecommands.h"

#include "app/dialogprovider.h"
#include "app/menuitems.h"
#include "app/statusbar.h"
#include "edit/mapdocument.h"
#include "edit/markcliffs.h"
#include "edit/toolnames.h"

#include <QAction>
#include <QMenu>

namespace qor {

// Marks hexsides where neighbouring levels differ, from the menu item to the notice in the status
// bar. addMapItems() makes the item, and markCliffs() asks for the difference and the set, pushes
// one edit and reports the count. The status bar may be null, in which case the report is left
// out.
HexsideCommands::HexsideCommands(MapDocument& document, DialogProvider& dialogs,
                                 MapStatusBar* status, QObject* parent)
    : QObject(parent), document_(document), dialogs_(dialogs), status_(status) {}

void HexsideCommands::addMapItems(QMenu* map) {
    add_separator(map, "N7");
    mark_cliffs_ = add_item(map, "MarkCliffs1", QStringLiteral("Mark &Cliffs..."));
    mark_cliffs_->setStatusTip(
        QStringLiteral("Mark a hexside on every edge between hexes whose levels differ enough"));
    connect(mark_cliffs_, &QAction::triggered, this, &HexsideCommands::markCliffs);
    // The map or the tileset may have changed since the menu was last open, so the item's state is
    // worked out again at each opening.
    connect(map, &QMenu::aboutToShow, this, &HexsideCommands::updateActions);
    updateActions();
}

void HexsideCommands::updateActions() {
    if (mark_cliffs_)
        mark_cliffs_->setEnabled(document_.hasMap() && document_.tiles().hexside_count() > 0);
}

void HexsideCommands::markCliffs() {
    const Tileset& tiles = document_.tiles();
    const int initial_set = default_cliff_set(tiles);
    // Tested again because the method is public and can be called without the menu item.
    if (!document_.hasMap() || initial_set < 0)
        return;
    QStringList sets;
    for (int i = 0; i < std::min(tiles.hexside_count(), kMaxHexsideSets); ++i)
        sets << hexside_name(tiles, i);
    const std::optional<CliffRequest> request =
        dialogs_.markCliffs(sets, {kDefaultCliffDifference, initial_set});
    if (!request)
        return;
    int marked = 0;
    // The count comes back through the pointer, so the notice is built only after the push.
    push_edit(document_, mark_cliffs_command(document_, *request, &marked));
    if (status_)
        status_->showNotice(mark_cliffs_text(tiles, *request, marked));
}

} // namespace qor
