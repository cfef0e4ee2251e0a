// SPDX-License-Identifier: MIT
// Rotate 180 degrees, the two mirrors and Crop to Selection: the turns act on the paste
// preview while one is shown, else on the selected hexes in place, and are offered only
// where the turned hexes can go without changing which hexes touch.
#include "app/qor1.h"

#include "app/mapimage.h"
#include "edit/blockedits.h"
#include "edit/mapresize.h"

namespace qor {

void TForm1::Rotate1801Click() {
    transformClick(BlockTransform::Rotate180);
}

void TForm1::MirrorLeftRight1Click() {
    transformClick(BlockTransform::MirrorLeftRight);
}

void TForm1::MirrorTopBottom1Click() {
    transformClick(BlockTransform::MirrorTopBottom);
}

bool TForm1::canTransform(BlockTransform t) const {
    if (paste_block_)
        return true; // the preview snaps to a column that fits whatever its shape
    // Worked out once a selection drag is done, not at every move.
    if (drag_start_ || selection_.width() != s_.map_width() ||
        selection_.height() != s_.map_height())
        return false;
    return can_transform(s_, selection_, t);
}

void TForm1::transformClick(BlockTransform t) {
    if (paste_block_) {
        setPasteBlock(transformed(*paste_block_, t));
        return;
    }
    fitSelectionToMap();
    if (!canTransform(t))
        return;
    // The selection moves with the turned hexes.
    HexSelection selection = selection_;
    pushStep(transform_command(s_, selection, t, redrawer()));
    setSelection(selection);
}

void TForm1::CropToSelection1Click() {
    fitSelectionToMap();
    if (selection_.empty() || paste_block_)
        return;
    resizeMapBy(crop_margins(s_.hexmap, selection_.bounds()), QStringLiteral("Crop to Selection"));
}

} // namespace qor
