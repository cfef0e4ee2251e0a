// SPDX-License-Identifier: MIT
// Rotate 180 degrees, the two mirrors and Crop to Selection: the turns act on the paste
// preview while one is shown, else on the selected hexes in place, and are offered only
// where the turned hexes can go without changing which hexes touch.
#include "app/qor1.h"

#include "app/mapimage.h"
#include "edit/mapreplacecommand.h"
#include "edit/mapresize.h"
#include "model/newmap.h"

#include <QUndoStack>

#include <algorithm>

namespace qor {

namespace {

QString transform_name(BlockTransform t) {
    switch (t) {
    case BlockTransform::Rotate180:
        return QStringLiteral("Rotate 180 Degrees");
    case BlockTransform::MirrorLeftRight:
        return QStringLiteral("Mirror Left-Right");
    case BlockTransform::MirrorTopBottom:
        return QStringLiteral("Mirror Top-Bottom");
    }
    return {};
}

/// The hexes of both lists, each once.
std::vector<HexCoord> joined(std::vector<HexCoord> a, const std::vector<HexCoord>& b) {
    a.insert(a.end(), b.begin(), b.end());
    const auto key = [](HexCoord h) { return std::pair(h.col, h.row); };
    std::sort(a.begin(), a.end(), [&](HexCoord x, HexCoord y) { return key(x) < key(y); });
    a.erase(std::unique(a.begin(), a.end()), a.end());
    return a;
}

} // namespace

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
    if (selection_.empty() || drag_start_ || selection_.width() != s_.map_width() ||
        selection_.height() != s_.map_height())
        return false;
    // Only the block's size and first-column parity decide where the turn may go.
    const QRect bounds = selection_.bounds();
    HexBlock shape;
    shape.columns = bounds.width();
    shape.rows = bounds.height();
    shape.first_column_even = bounds.left() % 2 == 0;
    shape.cells.resize(std::size_t(shape.columns) * std::size_t(shape.rows));
    shape.present.assign(shape.cells.size(), true);
    return transform_place(s_.map_width(), shape, t, {bounds.left(), bounds.top()}).has_value();
}

void TForm1::transformClick(BlockTransform t) {
    if (paste_block_) {
        setPasteBlock(transformed(*paste_block_, t));
        return;
    }
    fitSelectionToMap();
    if (!canTransform(t))
        return;
    const QRect bounds = selection_.bounds();
    const HexBlock source = copy_block(s_.hexmap, selection_);
    const std::optional<HexCoord> at =
        transform_place(s_.map_width(), source, t, {bounds.left(), bounds.top()});
    if (!at)
        return;
    const HexBlock block = transformed(source, t);
    const HexSelection before = selection_;
    const std::vector<HexCoord> touched =
        joined(clear_footprint(s_.hexmap, before), paste_footprint(s_.hexmap, block, *at));
    pushHexEdit(transform_name(t), touched, [&] {
        clear_hexes(s_.hexmap, before, blank_hex(s_.tiles));
        paste_block(s_.hexmap, block, *at);
    });
    setSelection(selection_of(block, *at, s_.map_width(), s_.map_height()));
}

void TForm1::CropToSelection1Click() {
    fitSelectionToMap();
    if (selection_.empty() || paste_block_)
        return;
    const MapMargins margins = crop_margins(s_.hexmap, selection_.bounds());
    if (const std::optional<QString> error = margins_error(s_.hexmap, margins)) {
        dialogs_.error(*error);
        return;
    }
    if (margins.left == 0 && margins.right == 0 && margins.top == 0 && margins.bottom == 0)
        return; // the selection's bounds are the whole map already
    HexMap after = resized_map(s_.hexmap, margins, blank_hex(s_.tiles));
    undo_stack_->push(new MapReplaceCommand(s_, QStringLiteral("Crop to Selection"),
                                            std::move(after), margins.left, margins.top,
                                            [this](int, int) { mapReplacedInPlace(); }));
    mapEdited();
}

void TForm1::mapReplacedInPlace() {
    syncScrollBars();
    Refresh_map();
    fitSelectionToMap();
    updateStatus();
}

} // namespace qor
