// SPDX-License-Identifier: MIT
#include "edit/hexsidechain.h"

#include "model/hexsidegeometry.h"

#include <QRectF>

#include <algorithm>
#include <cmath>
#include <optional>
#include <queue>
#include <unordered_map>
#include <utility>

namespace qor {

namespace {

/// The distance from `p` to the line segment `path`.
double distance_to_path(QPointF p, const QLineF& path) {
    const QPointF d = path.p2() - path.p1();
    const double length2 = QPointF::dotProduct(d, d);
    const double t =
        length2 > 0 ? std::clamp(QPointF::dotProduct(p - path.p1(), d) / length2, 0.0, 1.0) : 0;
    const QPointF nearest = path.p1() + t * d;
    return std::hypot(p.x() - nearest.x(), p.y() - nearest.y());
}

/// A chain's length: first the number of edges, then how far their middles lie from the
/// pointer's path in all, which decides between chains of the same number.
using Cost = std::pair<int, double>;

struct Visit {
    Cost cost;
    HexEdge edge;
    std::uint32_t previous = 0;
    bool done = false;
};

/// The shortest chain from `from` to `to` through edges whose middles lie in `area`
/// (all edges of the map when there is none), or nothing when there is no such chain.
std::optional<std::vector<HexEdge>> search(HexEdge from, HexEdge to, const QLineF& path,
                                           const std::optional<QRectF>& area, int map_width,
                                           int map_height) {
    // Dijkstra's search over the edges, each edge a step of cost (1, its middle's
    // distance from the path).
    std::unordered_map<std::uint32_t, Visit> visits;
    using Entry = std::pair<Cost, std::uint32_t>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue;
    const std::uint32_t start = edge_key(from);
    const std::uint32_t goal = edge_key(to);
    visits[start] = {{0, 0.0}, from, start, false};
    queue.push({{0, 0.0}, start});
    while (!queue.empty()) {
        const auto [cost, key] = queue.top();
        queue.pop();
        Visit& visit = visits[key];
        if (visit.done || cost > visit.cost)
            continue;
        visit.done = true;
        if (key == goal)
            break;
        // Copied: the visits below may move the entries.
        const HexEdge here = visit.edge;
        for (const HexEdge& next : touching_edges(here)) {
            if (!edge_on_map(next, map_width, map_height))
                continue;
            const HexEdge view = edge_from_map(next, map_width, map_height);
            const QPointF middle = edge_midpoint(view);
            if (area && !area->contains(middle))
                continue;
            const Cost step{cost.first + 1, cost.second + distance_to_path(middle, path)};
            const std::uint32_t next_key = edge_key(view);
            const auto found = visits.find(next_key);
            if (found != visits.end() && (found->second.done || found->second.cost <= step))
                continue;
            visits[next_key] = {step, view, key, false};
            queue.push({step, next_key});
        }
    }
    const auto reached = visits.find(goal);
    if (reached == visits.end() || !reached->second.done)
        return std::nullopt;
    std::vector<HexEdge> chain;
    for (std::uint32_t key = goal; key != start; key = visits[key].previous)
        chain.push_back(visits[key].edge);
    std::reverse(chain.begin(), chain.end());
    return chain;
}

} // namespace

std::vector<HexEdge> edge_chain(HexEdge from, HexEdge to, const QLineF& path, int map_width,
                                int map_height) {
    to = edge_from_map(to, map_width, map_height);
    if (same_edge(from, to))
        return {};
    if (edges_touch(from, to))
        return {to};
    // The chain keeps close to the straight way between the two edges: search the edges
    // around it first, two hexes wide on every side, and the whole map only should the
    // map's border make a longer way round necessary.
    constexpr double kAround = 110;
    double left = std::min(path.x1(), path.x2()), right = std::max(path.x1(), path.x2());
    double top = std::min(path.y1(), path.y2()), bottom = std::max(path.y1(), path.y2());
    for (const HexEdge& e : {from, to}) {
        const QPointF m = edge_midpoint(e);
        left = std::min(left, m.x());
        right = std::max(right, m.x());
        top = std::min(top, m.y());
        bottom = std::max(bottom, m.y());
    }
    const QRectF area(QPointF(left - kAround, top - kAround),
                      QPointF(right + kAround, bottom + kAround));
    if (auto chain = search(from, to, path, area, map_width, map_height))
        return *chain;
    if (auto chain = search(from, to, path, std::nullopt, map_width, map_height))
        return *chain;
    return {to};
}

} // namespace qor
