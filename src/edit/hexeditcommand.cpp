// SPDX-License-Identifier: MIT
#include "edit/hexeditcommand.h"

#include "edit/mapdocument.h"
#include "model/hexsidegeometry.h"

#include <algorithm>

namespace qor {

namespace {

/// Every command of this kind shares one id, so QUndoStack offers them to mergeWith.
constexpr int kHexEditCommandId = 0x51e0;

// Packs the column into the high byte and the row into the low one, so sorting by key goes column
// by column: column 3, row 5 gives 3 * 256 + 5 = 773. Both must fit in a byte or two hexes could
// share a key, so callers check that the hex is on the map first.
std::uint16_t key_of(int col, int row) {
    return std::uint16_t(col << 8 | row);
}

/// Every side of every hex of `hexes`.
std::vector<HexEdge> sides_of(const std::vector<HexCoord>& hexes) {
    // The list may name edges off the map; rememberEdges() skips those.
    std::vector<HexEdge> edges;
    edges.reserve(hexes.size() * kSides);
    for (const HexCoord& h : hexes)
        for (int side = 1; side <= kSides; ++side)
            edges.push_back({h, side});
    return edges;
}

/// Sorts `fresh` by `key`, drops its repeats and merges it into `into`, which is sorted
/// and shares none of its keys.
template <typename Item, typename Key>
void merge_sorted(std::vector<Item>& into, std::vector<Item>& fresh, Key key) {
    const auto less = [&](const Item& a, const Item& b) { return key(a) < key(b); };
    std::sort(fresh.begin(), fresh.end(), less);
    // Of equal keys the first stays. It does not matter which, since repeats are read from the
    // same map state.
    fresh.erase(std::unique(fresh.begin(), fresh.end(),
                            [&](const Item& a, const Item& b) { return key(a) == key(b); }),
                fresh.end());
    // insert() returns the first inserted item, valid even after the vector reallocates. With
    // `fresh` empty that is the end, and the merge has nothing to do.
    const auto middle = into.insert(into.end(), fresh.begin(), fresh.end());
    std::inplace_merge(into.begin(), middle, into.end(), less);
}

} // namespace

// Reads the road line here, so the command must be built before the edit moves it. Both ends start
// equal, so a command that records nothing reports changesNothing().
HexEditCommand::HexEditCommand(MapDocument& document, const QString& text, bool merges)
    : QUndoCommand(text), document_(document), merges_(merges), road_before_(document.roadLine()),
      road_after_(road_before_) {}

// Binary search, so changes_ must be sorted by key. The pointer holds only until changes_ is next
// modified.
HexEditCommand::Change* HexEditCommand::find(std::uint16_t key) {
    const auto it = std::lower_bound(changes_.begin(), changes_.end(), key,
                                     [](const Change& c, std::uint16_t k) { return c.key() < k; });
    return it != changes_.end() && it->key() == key ? &*it : nullptr;
}

void HexEditCommand::rememberHexes(const std::vector<HexCoord>& touched) {
    // New hexes are gathered apart, sorted and merged in once, so a fill of a whole map
    // costs one sort rather than an insertion per hex.
    std::vector<Change> fresh;
    // A hex recorded earlier is skipped and so keeps its oldest `before`. A hex listed twice in
    // `touched` gets past find(), as `fresh` is not searched, and merge_sorted() drops the repeat.
    for (const HexCoord& h : touched) {
        if (!document_.map().contains(h) || find(key_of(h.col, h.row)))
            continue;
        const hexcell& cell = document_.map().at(h);
        fresh.push_back({std::uint8_t(h.col), std::uint8_t(h.row), cell, cell});
    }
    merge_sorted(changes_, fresh, [](const Change& c) { return c.key(); });
}

void HexEditCommand::updateHexes(const std::vector<HexCoord>& touched) {
    for (const HexCoord& h : touched)
        if (document_.map().contains(h))
            if (Change* c = find(key_of(h.col, h.row)))
                c->after = document_.map().at(h);
    road_after_ = document_.roadLine();
}

// `touched` must name every hex that `change` may alter: a hex left out gets no record, and undo()
// would not restore it.
void HexEditCommand::record(const std::vector<HexCoord>& touched,
                            const std::function<void()>& change) {
    rememberHexes(touched);
    if (change)
        change();
    updateHexes(touched);
    drop_unchanged();
}

void HexEditCommand::recordWithEdges(const std::vector<HexCoord>& touched,
                                     const std::function<void()>& change) {
    // Both remember calls must come before `change`, as they read the old state from the live map.
    const std::vector<HexEdge> edges = sides_of(touched);
    rememberHexes(touched);
    rememberEdges(edges);
    if (change)
        change();
    updateHexes(touched);
    updateEdges(edges);
    drop_unchanged();
}

// Only hexsides are read again here; hex cells and the road line keep what was recorded before.
void HexEditCommand::recordEdges(const std::vector<HexEdge>& touched,
                                 const std::function<void()>& change) {
    rememberEdges(touched);
    if (change)
        change();
    updateEdges(touched);
    drop_unchanged();
}

HexEditCommand::EdgeChange* HexEditCommand::findEdge(std::uint32_t key) {
    const auto it =
        std::lower_bound(edges_.begin(), edges_.end(), key,
                         [](const EdgeChange& c, std::uint32_t k) { return c.key < k; });
    return it != edges_.end() && it->key == key ? &*it : nullptr;
}

void HexEditCommand::rememberEdges(const std::vector<HexEdge>& touched) {
    const HexsideMap& sides = document_.map().hexsides();
    const int w = sides.map_width(), h = sides.map_height();
    std::vector<EdgeChange> fresh;
    for (const HexEdge& e : touched) {
        if (!edge_on_map(e, w, h))
            continue;
        const std::uint32_t key = edge_key(e);
        if (findEdge(key))
            continue;
        // The same view is stored and used for later reads and writes, so `before` and `after` are
        // always taken from the same side of the edge.
        const HexEdge view = edge_from_map(e, w, h);
        const std::uint8_t set = sides.at(view.hex, view.side);
        fresh.push_back({key, view, set, set});
    }
    merge_sorted(edges_, fresh, [](const EdgeChange& c) { return c.key; });
}

void HexEditCommand::updateEdges(const std::vector<HexEdge>& touched) {
    const HexsideMap& sides = document_.map().hexsides();
    for (const HexEdge& e : touched)
        if (EdgeChange* c = findEdge(edge_key(e)))
            c->after = sides.at(c->edge.hex, c->edge.side);
}

void HexEditCommand::drop_unchanged() {
    // A hex that came back to its old bytes needs no place in the history; should it
    // change again later, its bytes then are still the old ones.
    std::erase_if(changes_, [](const Change& c) { return c.before == c.after; });
    std::erase_if(edges_, [](const EdgeChange& c) { return c.before == c.after; });
}

std::vector<HexCoord> HexEditCommand::changedHexes() const {
    const HexMap& map = document_.map();
    std::vector<HexCoord> hexes;
    hexes.reserve(changes_.size() + 2 * edges_.size());
    for (const Change& c : changes_)
        if (map.contains(c.col, c.row))
            hexes.push_back({c.col, c.row});
    // changes_ is already sorted and without repeats, so without edges the list needs no further
    // work.
    if (edges_.empty())
        return hexes;
    // Each hex of a changed edge draws its half of it.
    for (const EdgeChange& c : edges_)
        for (const HexEdge& view : {c.edge, edge_across(c.edge)})
            if (map.contains(view.hex))
                hexes.push_back(view.hex);
    const auto by_place = [](const HexCoord& a, const HexCoord& b) {
        return key_of(a.col, a.row) < key_of(b.col, b.row);
    };
    // std::unique drops only adjacent repeats, so equal hexes must be brought together first. If
    // hexes 3,5 and 4,5 and the edge between them all changed, the list holds four entries here
    // and two afterwards.
    std::sort(hexes.begin(), hexes.end(), by_place);
    hexes.erase(std::unique(hexes.begin(), hexes.end()), hexes.end());
    return hexes;
}

std::vector<HexEdge> HexEditCommand::changedEdges() const {
    std::vector<HexEdge> edges;
    edges.reserve(edges_.size());
    for (const EdgeChange& c : edges_)
        edges.push_back(c.edge);
    return edges;
}

// The lists hold only net changes, since each record call and mergeWith() end with
// drop_unchanged().
bool HexEditCommand::changesNothing() const {
    return road_before_ == road_after_ && changes_.empty() && edges_.empty();
}

void HexEditCommand::write(bool after) {
    HexMap& map = document_.mutableMap();
    for (const Change& c : changes_)
        if (map.contains(c.col, c.row))
            map.at(c.col, c.row) = after ? c.after : c.before;
    for (const EdgeChange& c : edges_)
        map.hexsides().set(c.edge.hex, c.edge.side, after ? c.after : c.before);
    document_.setRoadLine(after ? road_after_ : road_before_);
    // Announced last, when cells, hexsides and road line are all in place, so that whoever redraws
    // sees the finished state.
    document_.announceHexes(changedHexes(), HexRedraw::AsComposed);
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

// Only the newer command's merges_ is asked: a step without it starts its own undo entry, and
// later steps with it join that entry. Returning true lets the stack delete `other`, so everything
// needed is copied.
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
    // Merged in only after the loop, because find() needs changes_ to stay sorted meanwhile.
    merge_sorted(changes_, fresh, [](const Change& c) { return c.key(); });
    std::vector<EdgeChange> fresh_edges;
    for (const EdgeChange& c : next->edges_) {
        if (EdgeChange* mine = findEdge(c.key))
            mine->after = c.after; // the set from before the whole stroke stays
        else
            fresh_edges.push_back(c);
    }
    merge_sorted(edges_, fresh_edges, [](const EdgeChange& c) { return c.key; });
    road_after_ = next->road_after_;
    // A stroke can cancel itself out: a feature going from 1 to 2 and then back to 1 leaves
    // `before` equal to `after`, and the record goes.
    drop_unchanged();
    return true;
}

bool push_edit(MapDocument& document, std::unique_ptr<HexEditCommand> step) {
    if (!step)
        return false;
    // Taken before release(), because the undo stack may merge the step into the previous command
    // and delete it during the push.
    const std::vector<HexCoord> changed = step->changedHexes();
    document.push(step.release(), changed);
    return true;
}

} // namespace qor
