// SPDX-License-Identifier: MIT
#include "edit/hexstroke.h"

#include "edit/hexeditcommand.h"
#include "edit/hexline.h"
#include "edit/mapdocument.h"
#include "edit/toolnames.h"

namespace qor {

// Turns a mouse drag into map changes that join into one undo step while the stroke's own command
// stays on top of the history. The press and each later move build a command, act on hexes within
// it, announce the redraw and then push it, so the map has already changed when the push happens.
// The press must come first, because a move draws its line from the hex stored last.
std::vector<HexCoord> hexes_touched_by(ToolChoice tool, HexCoord hex) {
    std::vector<HexCoord> hexes{hex};
    if (is_road_tool(tool))
        for (int side = 1; side <= kSides; ++side)
            hexes.push_back(neighbour(hex.col, hex.row, side));
    return hexes;
}

HexStroke::HexStroke(MapDocument& document, ToolChoice tool, MouseButton button)
    : document_(document), tool_(tool), button_(button),
      text_(step_name(document.tiles(), tool, button)),
      visited_(std::size_t(document.map().map_width()) * document.map().map_height(), false) {}

bool HexStroke::actsOn(HexCoord hex) const {
    if (!document_.map().contains(hex))
        return false;
    if (is_road_tool(tool_))
        return true;
    return !visited_[std::size_t(hex.col - 1) * document_.map().map_height() +
                     std::size_t(hex.row - 1)];
}

void HexStroke::act(HexEditCommand& command, HexCoord hex) {
    command.record(hexes_touched_by(tool_, hex), [&] {
        // The tool works on a copy of the road line; setRoadLine signals only when the result
        // differs from the stored one.
        RoadLine road = document_.roadLine();
        Command_Hex(document_.mutableMap(), road, tool_, hex.col, hex.row, button_);
        document_.setRoadLine(road);
    });
    // Columns lie one after another: with 10 rows, hex (3, 2) has flag (3 - 1) * 10 + (2 - 1) =
    // 21.
    visited_[std::size_t(hex.col - 1) * document_.map().map_height() + std::size_t(hex.row - 1)] =
        true;
}

bool HexStroke::topIsMine() const {
    const QUndoStack& stack = document_.undoStack();
    // The index counts the applied steps, so the latest is at index - 1; after an undo that is an
    // older step, or none at index 0.
    return mine_ && stack.index() > 0 && stack.command(stack.index() - 1) == mine_;
}

bool HexStroke::push(HexEditCommand* command) {
    if (command->changesNothing()) {
        delete command;
        return false;
    }
    // Must be asked before the push: afterwards a new command on top would hide the answer.
    const bool merges = topIsMine();
    // Merged into the stroke's command and deleted, or on top.
    document_.push(command, {});
    if (!merges)
        mine_ = document_.undoStack().command(document_.undoStack().index() - 1);
    return true;
}

bool HexStroke::press(HexCoord hex) {
    // Kept even for a press off the map, so a drag can enter the map from there.
    last_ = hex;
    if (!document_.map().contains(hex))
        return false;
    auto* command = new HexEditCommand(document_, text_, false);
    act(*command, hex);
    // A click draws its hex and then the neighbours over it, changed or not.
    document_.announceHexes(command_redraw_order(hex.col, hex.row, document_.map().map_width(),
                                                 document_.map().map_height()),
                            HexRedraw::AsClicked);
    return push(command);
}

bool HexStroke::moveTo(HexCoord hex) {
    if (hex == last_)
        return false;
    const std::vector<HexCoord> line =
        hex_line_on_map(last_, hex, document_.map().map_width(), document_.map().map_height());
    auto* command = new HexEditCommand(document_, text_, topIsMine());
    // The line starts at the hex acted on last; the rest are new to this move.
    for (std::size_t i = 1; i < line.size(); ++i)
        if (actsOn(line[i]))
            act(*command, line[i]);
    last_ = hex;
    // The changed hexes are read before the push, which may delete the command.
    if (!command->changesNothing())
        document_.announceHexes(command->changedHexes(), HexRedraw::AsComposed);
    return push(command);
}

} // namespace qor
