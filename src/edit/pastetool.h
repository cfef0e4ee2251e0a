// SPDX-License-Identifier: MIT
#pragma once

#include "edit/hexblock.h"
#include "edit/tool.h"
#include "edit/toolview.h"

#include <QImage>
#include <QPainterPath>
#include <QPoint>

#include <optional>

namespace qor {

/// The paste preview: the block from the clipboard follows the pointer, drawn as the
/// map would show it, snapped to columns whose parity keeps every pair of its hexes
/// that touched touching, until a press of the left button places it as one step
/// ("Paste"); any other button, or Escape, takes it away. The pasted hexes are then
/// selected. The block can be turned while it is shown.
class PasteTool final : public Tool {
    Q_OBJECT
public:
    PasteTool(MapDocument& document, ToolView& view);

    /// Shows `block` under the pointer, or in the middle of the view when the pointer is
    /// elsewhere (the menu, the keyboard).
    void start(HexBlock block);
    /// The block shown, if any.
    const std::optional<HexBlock>& block() const { return block_; }
    /// Where a press would put the block's first hex now, if anywhere.
    std::optional<HexCoord> target() const { return at_; }
    /// Turns the block shown; it stays under the pointer, snapped again for its shape.
    void turn(BlockTransform t);

    QString name() const override;
    void deactivate() override;
    void press(const ToolEvent& event) override;
    void move(const ToolEvent& event) override;
    bool cancel() override;
    void paintOverlay(QPainter& painter) const override;

signals:
    /// The block was placed or taken away: the tool before the paste takes over again.
    void finished();

private:
    void setBlock(HexBlock block);
    void moveTo(QPointF map_point);
    void place();

    std::optional<HexBlock> block_;
    BlockPicture picture_; ///< the block composed like the view
    std::optional<HexCoord> at_;
    QPointF pointer_;      ///< where the pointer last held the preview, in map pixels
    QPainterPath outline_; ///< map pixels, at at_
};

} // namespace qor
