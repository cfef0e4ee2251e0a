// SPDX-License-Identifier: MIT
// Cut, Copy, Paste and Delete: the selected hexes on the system clipboard (as text of
// our own type, plus a picture for other programs), and the paste preview that follows
// the pointer, snapped to columns that keep every neighbour, until a press places it.
#include "app/qor1.h"

#include "app/blockpicture.h"
#include "app/mapimage.h"
#include "edit/hexoutline.h"
#include "app/statusbar.h"
#include "edit/blockedits.h"
#include "edit/hexclipboard.h"
#include "model/hexgeometry.h"

#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QMimeData>

namespace qor {

namespace {

QString dropped_sets_text(int dropped) {
    if (dropped == 1)
        return QStringLiteral("Paste: 1 set that this tileset does not have is left out");
    return QStringLiteral("Paste: %1 sets that this tileset does not have are left out")
        .arg(dropped);
}

} // namespace

void TForm1::Cut1Click() {
    fitSelectionToMap();
    if (selection_.empty() || paste_block_)
        return;
    copySelection();
    pushStep(clear_command(s_, selection_, redrawer(), QString::fromLatin1(kCutStep)));
}

void TForm1::Copy1Click() {
    fitSelectionToMap();
    if (selection_.empty() || paste_block_)
        return;
    copySelection();
}

void TForm1::Delete1Click() {
    fitSelectionToMap();
    if (selection_.empty() || paste_block_)
        return;
    pushStep(clear_command(s_, selection_, redrawer()));
}

void TForm1::copySelection() {
    const HexBlock block = copy_block(s_.hexmap, selection_);
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(kHexBlockMimeType), block_to_text(block));
    data->setImageData(selection_picture(s_, selection_));
    QGuiApplication::clipboard()->setMimeData(data);
}

bool TForm1::clipboardHasBlock() const {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasFormat(QString::fromLatin1(kHexBlockMimeType));
}

void TForm1::Paste1Click() {
    if (s_.map_width() == 0 || s_.tool_mode == 0)
        return;
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data || !data->hasFormat(QString::fromLatin1(kHexBlockMimeType))) {
        status_->showMessage(QStringLiteral("Paste: the clipboard holds no hexes"), 8000);
        return;
    }
    int dropped = 0;
    std::optional<HexBlock> block =
        block_from_text(data->data(QString::fromLatin1(kHexBlockMimeType)), s_.tiles, &dropped);
    if (!block || block->empty()) {
        dialogs_.error(QStringLiteral("The hexes on the clipboard could not be read."));
        return;
    }
    drag_start_.reset();
    setPasteBlock(std::move(*block));
    if (dropped > 0)
        status_->showMessage(dropped_sets_text(dropped), 15000);
    else
        status_->clearMessage();
    // The preview starts under the pointer, or in the middle of the view when the
    // pointer is elsewhere (the menu, the keyboard).
    QPoint at = Map_Image->mapFromGlobal(QCursor::pos());
    if (!Map_Image->rect().contains(at) || !hexUnder(at))
        at = Map_Image->rect().center();
    movePastePreview(at);
}

void TForm1::setPasteBlock(HexBlock block) {
    const BlockPicture picture = block_picture(s_, block);
    paste_picture_ = picture.image;
    paste_offset_ = picture.offset;
    paste_block_ = std::move(block);
    // The block stays under the pointer, snapped again for its new shape.
    if (paste_at_) {
        paste_at_.reset();
        movePastePreview(paste_pointer_);
    }
    updateSelectionActions();
    Map_Image->update();
}

void TForm1::movePastePreview(QPoint position) {
    if (!paste_block_)
        return;
    const std::optional<HexCoord> hex = hexUnder(position);
    if (!hex)
        return; // off the map the preview stays where it was
    paste_pointer_ = position;
    // The pointer holds the block by its middle hex; where that column has the wrong
    // parity the block moves one column towards the side of the hex the pointer is on.
    const HexBlock& block = *paste_block_;
    HexCoord at{hex->col - (block.columns - 1) / 2, hex->row - (block.rows - 1) / 2};
    if (!paste_fits_parity(block, at)) {
        const int centre = hex_picture_rect(hex->col, hex->row).center().x();
        at.col += widgetToMap(position).x() >= centre ? 1 : -1;
    }
    if (paste_at_ == at)
        return;
    paste_at_ = at;
    paste_outline_ = hexes_outline(selection_of(block, at, s_.map_width(), s_.map_height()));
    Map_Image->update();
}

void TForm1::placePaste() {
    if (!paste_block_ || !paste_at_)
        return;
    const HexBlock block = *paste_block_;
    const HexCoord at = *paste_at_;
    cancelPaste();
    pushStep(paste_command(s_, block, at, redrawer()));
    // The pasted hexes stay selected, ready to be turned or moved on.
    setSelection(selection_of(block, at, s_.map_width(), s_.map_height()));
}

void TForm1::cancelPaste() {
    paste_block_.reset();
    paste_at_.reset();
    paste_picture_ = QImage();
    paste_outline_ = QPainterPath();
    updateSelectionActions();
    Map_Image->update();
}

} // namespace qor
