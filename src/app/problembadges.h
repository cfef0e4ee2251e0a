// SPDX-License-Identifier: MIT
#pragma once

#include "app/mapoverlay.h"
#include "model/mapproblem.h"

#include <QIcon>
#include <QPointF>

#include <optional>
#include <vector>

namespace qor {

class MapView;

/// The colour of a severity's badge: red errors, amber warnings, blue notes.
QColor severity_colour(Severity severity);
/// A 16 by 16 badge of the severity, for lists and menus.
QIcon severity_icon(Severity severity);
/// Where a problem's badge sits, in map pixels: a hex's badge a little above and right
/// of its centre (clear of the level tag and the feature's middle), an edge's on the
/// edge's midpoint. Nothing for a problem of the whole map.
std::optional<QPointF> badge_point(const MapProblem& p);

/// The problems of the map check marked on the map view: a small round badge in the
/// severity's colour on each problem's hex or edge, the chosen problem ringed. Drawn over
/// the view's own picture at the same size at every zoom, never into a picture of the
/// map (exports and prints do not know it).
class ProblemBadges final : public MapOverlay {
public:
    explicit ProblemBadges(const MapView& view) : view_(view) {}

    /// The problems to mark (empty: none) and the one chosen in the list.
    void setProblems(std::vector<MapProblem> problems) { problems_ = std::move(problems); }
    void setChosen(std::optional<MapProblem> chosen) { chosen_ = std::move(chosen); }
    const std::vector<MapProblem>& problems() const { return problems_; }

    void paintOverlay(QPainter& painter) const override;

private:
    const MapView& view_;
    std::vector<MapProblem> problems_;
    std::optional<MapProblem> chosen_;
};

} // namespace qor
