// SPDX-License-Identifier: MIT
#include "edit/hexstroke.h"

#include "edit/hexline.h"
#include "edit/toolnames.h"
#include "edit/tools.h"

namespace qor {

bool is_road_tool(const QORvars& s) {
    return s.tool_mode == Roads || s.tool_mode == Rivers || s.tool_mode == RoadFromMenu;
}

std::vector<HexCoord> hexes_touched_by(const QORvars& s, HexCoord hex) {
    std::vector<HexCoord> hexes{hex};
    if (is_road_tool(s))
        for (int side = 1; side <= kSides; ++side)
            hexes.push_back(neighbour(hex.col, hex.row, side));
    return hexes;
}

HexStroke::HexStroke(QORvars& s, QUndoStack& stack, MouseButton button,
                     HexEditCommand::Redraw redraw)
    : s_(s), stack_(stack), button_(button), redraw_(std::move(redraw)),
      text_(step_name(s, button)), visited_(std::size_t(s.map_width()) * s.map_height(), false) {}

bool HexStroke::actsOn(HexCoord hex) const {
    if (!s_.hexmap.contains(hex))
        return false;
    if (is_road_tool(s_))
        return true;
    return !visited_[std::size_t(hex.col - 1) * s_.map_height() + std::size_t(hex.row - 1)];
}

bool HexStroke::topIsMine() const {
    return mine_ && stack_.index() > 0 && stack_.command(stack_.index() - 1) == mine_;
}

bool HexStroke::push(HexEditCommand* command) {
    if (command->changesNothing()) {
        delete command;
        return false;
    }
    const bool merges = topIsMine();
    stack_.push(command); // merged into the stroke's command and deleted, or on top
    if (!merges)
        mine_ = stack_.command(stack_.index() - 1);
    return true;
}

bool HexStroke::press(HexCoord hex, const RedrawHexes& click_redraw) {
    last_ = hex;
    if (!s_.hexmap.contains(hex))
        return false;
    auto* command = new HexEditCommand(s_, text_, redraw_, false);
    command->record(hexes_touched_by(s_, hex),
                    [&] { Command_Hex(s_, hex.col, hex.row, button_, click_redraw); });
    visited_[std::size_t(hex.col - 1) * s_.map_height() + std::size_t(hex.row - 1)] = true;
    return push(command);
}

bool HexStroke::moveTo(HexCoord hex) {
    if (hex == last_)
        return false;
    const std::vector<HexCoord> line = hex_line_on_map(last_, hex, s_.map_width(), s_.map_height());
    auto* command = new HexEditCommand(s_, text_, redraw_, topIsMine());
    // The line starts at the hex acted on last; the rest are new to this move.
    for (std::size_t i = 1; i < line.size(); ++i) {
        const HexCoord h = line[i];
        if (!actsOn(h))
            continue;
        command->record(hexes_touched_by(s_, h),
                        [&] { Command_Hex(s_, h.col, h.row, button_, nullptr); });
        visited_[std::size_t(h.col - 1) * s_.map_height() + std::size_t(h.row - 1)] = true;
    }
    last_ = hex;
    if (redraw_ && !command->changesNothing())
        redraw_(command->changedHexes());
    return push(command);
}

} // namespace qor
