// SPDX-License-Identifier: MIT
#pragma once

#include "model/hexsidemap.h"

#include <QPointF>
#include <QString>

#include <cstdint>
#include <optional>

class QUndoCommand;

namespace qor {

class HexEditCommand;
class MapDocument;

/// One press-move-release of the hexside tool, as one step of the history.
///
/// The press sets the edge nearest the pointer (nearest_edge) to the stroke's set, or
/// clears it for kNoHexside. As the pointer moves, the edge nearest it is set too, and
/// with it every edge on the way there: the stroke follows the pointer's path in small
/// steps and joins two edges that do not share a corner by the shortest chain of edges
/// between them (edge_chain), so the line it draws has no gaps and never jumps across a
/// hex. An edge already holding the set is left as it is, whatever the set (one the
/// tileset lacks too); going back over an edge changes nothing more.
///
/// Each part goes onto the document's history as a HexEditCommand that records the
/// edges it set; the parts after the first merge into it, as the painting strokes do
/// (HexStroke), and should the top of the history change in the middle of a stroke (an
/// undo while the button is down) the rest of the stroke is a new step. Both hexes of
/// every changed edge are drawn again.
class HexsideStroke {
public:
    /// A stroke that sets `set` (kNoHexside: removes), named `text` in the history.
    HexsideStroke(MapDocument& document, std::uint8_t set, const QString& text);

    /// The press at map point `p`. Returns whether it changed an edge.
    bool press(QPointF p);
    /// The pointer is at map point `p` now. Returns whether an edge changed.
    bool moveTo(QPointF p);

    std::uint8_t set() const { return set_; }
    /// The edge acted on last, if any.
    const std::optional<HexEdge>& last() const { return last_edge_; }

private:
    /// Sets every edge of the way from the last edge to the one nearest `p`.
    void follow(HexEditCommand& command, QPointF p);
    void act(HexEditCommand& command, HexEdge edge);
    bool topIsMine() const;
    bool push(HexEditCommand* command);

    MapDocument& document_;
    std::uint8_t set_;
    QString text_;
    std::optional<HexEdge> last_edge_;
    QPointF last_point_;
    const QUndoCommand* mine_ = nullptr;
};

} // namespace qor
