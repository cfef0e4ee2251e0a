// SPDX-License-Identifier: MIT
#include "edit/hexeditcommand.h"

#include "edit/mapdocument.h"

#include <algorithm>

namespace qor {

namespace {

/// Every command of this kind shares one id, so QUndoStack offers them to mergeWith.
constexpr int kHexEditCommandId = 0x51e0;

std::uint16_t key_of(int col, int row) {
    return std::uint16_t(col << 8 | row);
}

} // namespace

HexEditCommand::HexEditCommand(MapDocument& document, const QString& text, bool merges)
    : QUndoCommand(text), document_(document), merges_(merges), road_before_(document.roadLine()),
      road_after_(road_before_) {}

HexEditCommand::Change* HexEditCommand::find(std::uint16_t key) {
    const auto it = std::lower_bound(changes_.begin(), changes_.end(), key,
                                     [](const Change& c, std::uint16_t k) { return c.key() < k; });
    return it != changes_.end() && it->key() == key ? &*it : nullptr;
}

void HexEditCommand::record(const std::vector<HexCoord>& touched,
                            const std::function<void()>& change) {
    // New hexes are gathered apart, sorted and merged in once, so a fill of a whole map
    // costs one sort rather than an insertion per hex.
    std::vector<Change> fresh;
    for (const HexCoord& h : touched) {
        if (!document_.map().contains(h) || find(key_of(h.col, h.row)))
            continue;
        const hexcell& cell = document_.map().at(h);
        fresh.push_back({std::uint8_t(h.col), std::uint8_t(h.row), cell, cell});
    }
    std::sort(fresh.begin(), fresh.end(),
              [](const Change& a, const Change& b) { return a.key() < b.key(); });
    fresh.erase(std::unique(fresh.begin(), fresh.end(),
                            [](const Change& a, const Change& b) { return a.key() == b.key(); }),
                fresh.end());
    const auto middle = changes_.insert(changes_.end(), fresh.begin(), fresh.end());
    std::inplace_merge(changes_.begin(), middle, changes_.end(),
                       [](const Change& a, const Change& b) { return a.key() < b.key(); });

    if (change)
        change();

    for (const HexCoord& h : touched)
        if (document_.map().contains(h))
            if (Change* c = find(key_of(h.col, h.row)))
                c->after = document_.map().at(h);
    road_after_ = document_.roadLine();
    drop_unchanged();
}

void HexEditCommand::drop_unchanged() {
    // A hex that came back to its old bytes needs no place in the history; should it
    // change again later, its bytes then are still the old ones.
    std::erase_if(changes_, [](const Change& c) { return c.before == c.after; });
}

std::vector<HexCoord> HexEditCommand::changedHexes() const {
    std::vector<HexCoord> hexes;
    hexes.reserve(changes_.size());
    for (const Change& c : changes_)
        hexes.push_back({c.col, c.row});
    return hexes;
}

bool HexEditCommand::changesNothing() const {
    return road_before_ == road_after_ && changes_.empty();
}

void HexEditCommand::write(bool after) {
    std::vector<HexCoord> written;
    HexMap& map = document_.mutableMap();
    for (const Change& c : changes_) {
        if (!map.contains(c.col, c.row))
            continue;
        map.at(c.col, c.row) = after ? c.after : c.before;
        written.push_back({c.col, c.row});
    }
    document_.setRoadLine(after ? road_after_ : road_before_);
    document_.announceHexes(written, HexRedraw::AsComposed);
}

void HexEditCommand::undo() {
    write(false);
}

void HexEditCommand::redo() {
    // The stack calls redo() once on push; the change is already on the map then.
    if (first_redo_) {
        first_redo_ = false;
        return;
    }
    write(true);
}

int HexEditCommand::id() const {
    return kHexEditCommandId;
}

bool HexEditCommand::mergeWith(const QUndoCommand* other) {
    const auto* next = dynamic_cast<const HexEditCommand*>(other);
    if (!next || !next->merges_)
        return false;
    std::vector<Change> fresh;
    for (const Change& c : next->changes_) {
        if (Change* mine = find(c.key()))
            mine->after = c.after; // keep the bytes from before the whole stroke
        else
            fresh.push_back(c);
    }
    const auto middle = changes_.insert(changes_.end(), fresh.begin(), fresh.end());
    std::inplace_merge(changes_.begin(), middle, changes_.end(),
                       [](const Change& a, const Change& b) { return a.key() < b.key(); });
    road_after_ = next->road_after_;
    drop_unchanged();
    return true;
}

bool push_edit(MapDocument& document, std::unique_ptr<HexEditCommand> step) {
    if (!step)
        return false;
    const std::vector<HexCoord> changed = step->changedHexes();
    document.push(step.release(), changed);
    return true;
}

} // namespace qor
