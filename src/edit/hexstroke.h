// SPDX-License-Identifier: MIT
#pragma once

#include "edit/hexcommand.h"
#include "edit/tools.h"
#include "model/hexsides.h"

#include <QString>

#include <vector>

class QUndoCommand;

namespace qor {

class HexEditCommand;
class MapDocument;

/// The hexes a press with `tool` on `hex` may change: the hex, and for a road tool also
/// its neighbours (a link sets a flag on the previous hex too).
std::vector<HexCoord> hexes_touched_by(ToolChoice tool, HexCoord hex);

/// One press-move-release of the mouse on the map with a tool, as one step of the
/// history.
///
/// The press acts on its hex exactly as a click does, and is drawn as a click draws.
/// Every hex the pointer then enters is acted on too; a jump between two mouse events
/// fills in the hexes on the straight line between, so the stroke has no gaps. Painting
/// tools act once per hex per stroke; road tools act on every hex entered, so each hex of
/// the path is linked to the one before and going back over the last link removes it, as
/// clicking back does.
///
/// Each part goes onto the document's history as a HexEditCommand; the parts after the
/// first merge into it. A part that changes nothing is not pushed. Should the top of the
/// history change in the middle of a stroke (an undo while the button is down), the rest
/// of the stroke starts a new step rather than merging into a command it does not own.
class HexStroke {
public:
    HexStroke(MapDocument& document, ToolChoice tool, MouseButton button);

    /// The press on `hex`. Returns whether it changed the map or the road line (and so
    /// went onto the history).
    bool press(HexCoord hex);
    /// The pointer is over `hex` now. Hexes off the map are passed over. Returns whether
    /// anything changed.
    bool moveTo(HexCoord hex);

    MouseButton button() const { return button_; }
    /// The hex acted on or passed last.
    HexCoord last() const { return last_; }

private:
    bool actsOn(HexCoord hex) const;
    /// Acts on `hex` within `command`.
    void act(HexEditCommand& command, HexCoord hex);
    bool topIsMine() const;
    bool push(HexEditCommand* command);

    MapDocument& document_;
    ToolChoice tool_;
    MouseButton button_;
    QString text_;
    HexCoord last_;
    std::vector<bool> visited_; ///< column-major, one flag per hex of the map
    const QUndoCommand* mine_ = nullptr;
};

} // namespace qor
