// SPDX-License-Identifier: MIT
#include "edit/pastetool.h"

#include "edit/blockedits.h"
#include "edit/blocktextedits.h"
#include "edit/hexoutline.h"
#include "edit/mapdocument.h"
#include "model/hexgeometry.h"

#include <QPainter>
#include <QTransform>

namespace qor {

PasteTool::PasteTool(MapDocument& document, ToolView& view) : Tool(document, view) {}

QString PasteTool::name() const {
    return QStringLiteral("Paste");
}

void PasteTool::start(HexBlock block) {
    at_.reset();
    setBlock(std::move(block));
    // The preview starts under the pointer, or in the middle of the view.
    std::optional<QPointF> at = view_.pointerOnMap();
    if (!at || !view_.hexAt(*at))
        at = view_.viewCentre();
    moveTo(*at);
}

void PasteTool::setBlock(HexBlock block) {
    picture_ = view_.blockPicture(block);
    block_ = std::move(block);
    // The block stays under the pointer, snapped again for its new shape.
    if (at_) {
        at_.reset();
        moveTo(pointer_);
    }
    emit changed();
    view_.updateOverlay();
}

void PasteTool::turn(BlockTransform t) {
    if (block_)
        setBlock(transformed(*block_, t));
}

void PasteTool::deactivate() {
    block_.reset();
    at_.reset();
    picture_ = {};
    outline_ = QPainterPath();
    view_.updateOverlay();
}

void PasteTool::moveTo(QPointF map_point) {
    if (!block_)
        return;
    const std::optional<HexCoord> hex = view_.hexAt(map_point);
    if (!hex)
        return; // off the map the preview stays where it was
    pointer_ = map_point;
    // The pointer holds the block by its middle hex; where that column has the wrong
    // parity the block moves one column towards the side of the hex the pointer is on.
    const HexBlock& block = *block_;
    HexCoord at{hex->col - (block.columns - 1) / 2, hex->row - (block.rows - 1) / 2};
    if (!paste_fits_parity(block, at)) {
        const int centre = hex_picture_rect(hex->col, hex->row).center().x();
        at.col += map_point.x() >= centre ? 1 : -1;
    }
    if (at_ == at)
        return;
    at_ = at;
    const HexMap& map = document_.map();
    outline_ = hexes_outline(selection_of(block, at, map.map_width(), map.map_height()));
    view_.updateOverlay();
}

void PasteTool::move(const ToolEvent& event) {
    moveTo(event.map_point);
}

void PasteTool::press(const ToolEvent& event) {
    // A press of the left button places the preview; any other button takes it away.
    if (event.button != Qt::LeftButton) {
        cancel();
        return;
    }
    moveTo(event.map_point);
    place();
}

void PasteTool::place() {
    if (!block_ || !at_)
        return;
    const HexBlock block = *block_;
    const HexCoord at = *at_;
    cancel();
    auto texts = paste_texts_command(document_, block, at, QString::fromLatin1(kPasteStep));
    push_block_step(document_, paste_command(document_, block, at), std::move(texts));
    // The pasted hexes stay selected, ready to be turned or moved on.
    const HexMap& map = document_.map();
    document_.setSelection(selection_of(block, at, map.map_width(), map.map_height()));
}

bool PasteTool::cancel() {
    if (!block_)
        return false;
    deactivate();
    emit finished();
    return true;
}

void PasteTool::paintOverlay(QPainter& painter) const {
    if (!at_)
        return;
    // Map pixels onto the view, whatever its scroll position and scale.
    const QPointF origin = view_.mapToView(QPointF(0, 0));
    const qreal scale = view_.viewScale();
    painter.save();
    painter.setTransform(QTransform(scale, 0, 0, scale, origin.x(), origin.y()));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(0.65);
    painter.drawImage(hex_picture_rect(at_->col, at_->row).topLeft() + picture_.offset,
                      picture_.image);
    painter.setOpacity(1);
    paint_outline(painter, outline_, QColor(0, 230, 255));
    painter.restore();
}

} // namespace qor
