// SPDX-License-Identifier: MIT
#include "edit/hexsidestroke.h"

#include "edit/hexeditcommand.h"
#include "edit/hexsidechain.h"
#include "edit/mapdocument.h"
#include "model/hexsidegeometry.h"

#include <QLineF>

#include <algorithm>
#include <cmath>

namespace qor {

namespace {

/// The pointer's path is followed in steps of at most this many map pixels: well under
/// the length of an edge, so that the nearest edge changes by one corner at a time
/// except where the path crosses the middle of a hex.
constexpr double kFollowStep = 4;
/// A move longer than this is followed in this many steps (a jump across a large map).
constexpr int kMostSteps = 4000;

} // namespace

HexsideStroke::HexsideStroke(MapDocument& document, std::uint8_t set, const QString& text)
    : document_(document), set_(set), text_(text) {}

void HexsideStroke::act(HexEditCommand& command, HexEdge edge) {
    command.recordEdges({edge},
                        [&] { document_.mutableMap().hexsides().set(edge.hex, edge.side, set_); });
    last_edge_ = edge;
}

bool HexsideStroke::topIsMine() const {
    const QUndoStack& stack = document_.undoStack();
    return mine_ && stack.index() > 0 && stack.command(stack.index() - 1) == mine_;
}

bool HexsideStroke::push(HexEditCommand* command) {
    if (command->changesNothing()) {
        delete command;
        return false;
    }
    const bool merges = topIsMine();
    // Merged into the stroke's command and deleted, or on top.
    document_.push(command, command->changedHexes());
    if (!merges)
        mine_ = document_.undoStack().command(document_.undoStack().index() - 1);
    return true;
}

bool HexsideStroke::press(QPointF p) {
    last_point_ = p;
    const HexMap& map = document_.map();
    const std::optional<HexEdge> edge = nearest_edge(p, map.map_width(), map.map_height());
    if (!edge)
        return false;
    auto* command = new HexEditCommand(document_, text_, false);
    act(*command, *edge);
    return push(command);
}

void HexsideStroke::follow(HexEditCommand& command, QPointF p) {
    const HexMap& map = document_.map();
    const int w = map.map_width(), h = map.map_height();
    const QLineF move(last_point_, p);
    const int steps = std::clamp(int(std::ceil(move.length() / kFollowStep)), 1, kMostSteps);
    QPointF before = last_point_;
    for (int i = 1; i <= steps; ++i) {
        const QPointF at = move.pointAt(double(i) / steps);
        if (const std::optional<HexEdge> edge = nearest_edge(at, w, h)) {
            if (!last_edge_)
                act(command, *edge);
            else
                for (const HexEdge& e : edge_chain(*last_edge_, *edge, QLineF(before, at), w, h))
                    act(command, e);
        }
        before = at;
    }
    last_point_ = p;
}

bool HexsideStroke::moveTo(QPointF p) {
    if (p == last_point_)
        return false;
    auto* command = new HexEditCommand(document_, text_, topIsMine());
    follow(*command, p);
    return push(command);
}

} // namespace qor
