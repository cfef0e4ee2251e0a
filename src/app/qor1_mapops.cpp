// SPDX-License-Identifier: MIT
// Map operations of the window: Map > Resize... and the whole-map steps it shares with
// cropping.
#include "app/qor1.h"

#include "app/mapimage.h"
#include "edit/hexstroke.h"
#include "edit/mapreplacecommand.h"
#include "edit/mapresize.h"
#include "model/newmap.h"

#include <QUndoStack>

namespace qor {

void TForm1::Resize1Click() {
    if (s_.hexmap.empty())
        return;
    const std::optional<MapMargins> margins = dialogs_.resizeMap(s_.map_width(), s_.map_height());
    if (!margins || margins->none())
        return;
    resizeMapBy(*margins, QStringLiteral("Resize Map"));
}

bool TForm1::resizeMapBy(const MapMargins& margins, const QString& step) {
    if (s_.hexmap.empty() || margins.none())
        return false;
    if (const std::optional<QString> error = margins_error(s_.hexmap, margins)) {
        dialogs_.error(*error);
        return false;
    }
    const hexcell blank = blank_hex(s_.tiles);
    if (margins_remove_content(s_.hexmap, margins, blank) &&
        !dialogs_.question(QStringLiteral("Some of the hexes to be removed hold ground, "
                                          "features, roads or zones.\nRemove them?")))
        return false;
    stroke_.reset();
    undo_stack_->push(new MapReplaceCommand(s_, step, resized_map(s_.hexmap, margins, blank),
                                            margins.left, margins.top,
                                            [this](int, int) { mapReplaced(); }));
    mapEdited();
    return true;
}

void TForm1::mapReplaced() {
    // The command moved the scroll position with the hexes and kept it in the new range;
    // the bars take the new range and that position.
    stroke_.reset();
    hover_.reset();
    syncScrollBars();
    Refresh_map();
}

} // namespace qor
