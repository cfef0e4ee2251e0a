// SPDX-License-Identifier: MIT
#include "model/mapproblem.h"

#include <tuple>

namespace qor {

bool problem_less(const MapProblem& x, const MapProblem& y) {
    // Tuples compare field by field, and false sorts before true, so whole-map problems come
    // first. Their hex is taken as 0, 0, so a leftover coordinate cannot affect the order.
    const auto key = [](const MapProblem& p) {
        const ProblemPlace& at = p.place;
        const bool on_map = at.kind != ProblemPlace::Kind::Map;
        return std::make_tuple(on_map, on_map ? at.hex.col : 0, on_map ? at.hex.row : 0,
                               int(at.kind), at.side, int(p.check), int(p.subject), p.set,
                               p.other.col, p.other.row, p.a, p.b, p.c, int(p.severity));
    };
    return key(x) < key(y);
}

} // namespace qor
