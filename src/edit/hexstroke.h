// SPDX-License-Identifier: MIT
#pragma once

#include "edit/hexcommand.h"
#include "edit/hexeditcommand.h"
#include "model/hexsides.h"
#include "model/qorvars.h"

#include <QUndoStack>

#include <vector>

namespace qor {

/// True for the tools that draw roads and rivers (Roads, Rivers, a Road menu set).
bool is_road_tool(const QORvars& s);

/// The hexes a press with the current tool on `hex` may change: the hex, and for a road
/// tool also its neighbours (a link sets a flag on the previous hex too).
std::vector<HexCoord> hexes_touched_by(const QORvars& s, HexCoord hex);

/// One press-move-release of the mouse on the map with the current tool, as one step of
/// the history.
///
/// The press acts on its hex exactly as a click does. Every hex the pointer then enters
/// is acted on too; a jump between two mouse events fills in the hexes on the straight
/// line between, so the stroke has no gaps. Painting tools act once per hex per stroke;
/// road tools act on every hex entered, so each hex of the path is linked to the one
/// before and going back over the last link removes it, as clicking back does.
///
/// Each part goes onto `stack` as a HexEditCommand; the parts after the first merge into
/// it. A part that changes nothing is not pushed. Should the top of the stack change in
/// the middle of a stroke (an undo while the button is down), the rest of the stroke
/// starts a new step rather than merging into a command it does not own.
class HexStroke {
public:
    HexStroke(QORvars& s, QUndoStack& stack, MouseButton button, HexEditCommand::Redraw redraw);

    /// The press on `hex`: a click, drawn with `click_redraw` as a click draws. Returns
    /// whether it changed the map or the road-drawing state (and so went onto the stack).
    bool press(HexCoord hex, const RedrawHexes& click_redraw);
    /// The pointer is over `hex` now. Hexes off the map are passed over. Returns whether
    /// anything changed.
    bool moveTo(HexCoord hex);

    MouseButton button() const { return button_; }
    /// The hex acted on or passed last.
    HexCoord last() const { return last_; }

private:
    bool actsOn(HexCoord hex) const;
    bool topIsMine() const;
    bool push(HexEditCommand* command);

    QORvars& s_;
    QUndoStack& stack_;
    MouseButton button_;
    HexEditCommand::Redraw redraw_;
    QString text_;
    HexCoord last_;
    std::vector<bool> visited_; ///< column-major, one flag per hex of the map
    const QUndoCommand* mine_ = nullptr;
};

} // namespace qor
