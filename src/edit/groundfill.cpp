// SPDX-License-Identifier: MIT
#include "edit/groundfill.h"

#include "edit/hexeditcommand.h"
#include "edit/mapdocument.h"

#include <memory>

namespace qor {

// Picks out the fills that would change something, writes them to the live map inside the step's
// record() call, then pushes the step as one undo entry.
std::vector<HexCoord> push_ground_fill(MapDocument& document, const std::vector<HexFill>& fills) {
    const HexMap& map = document.map();
    const int grounds = document.tiles().ground_count();
    const int features = document.tiles().feature_count();
    std::vector<HexFill> wanted;
    std::vector<HexCoord> touched;
    for (const HexFill& f : fills) {
        if (!map.contains(f.hex) || f.ground < 0 || f.ground >= grounds || f.feature >= features)
            continue;
        const hexcell& cell = map.at(f.hex);
        // A feature below 0 is not compared, as it is not written: ground 2 with feature -1 is
        // skipped on a hex that already has ground 2.
        if (cell.ground == f.ground && (f.feature < 0 || cell.feature == f.feature))
            continue;
        wanted.push_back(f);
        touched.push_back(f.hex);
    }
    if (wanted.empty())
        return {};
    auto step = std::make_unique<HexEditCommand>(document, kFillFromUnderlayStep, false);
    step->record(touched, [&] {
        for (const HexFill& f : wanted) {
            hexcell& cell = document.mutableMap().at(f.hex);
            cell.ground = std::uint8_t(f.ground);
            if (f.feature >= 0)
                cell.feature = std::uint8_t(f.feature);
        }
    });
    // The list must be read before the step is moved into push_edit().
    std::vector<HexCoord> changed = step->changedHexes();
    push_edit(document, std::move(step));
    return changed;
}

} // namespace qor
