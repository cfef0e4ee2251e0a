// SPDX-License-Identifier: MIT
#pragma once

#include "model/lineofsight.h"
#include "model/sightprofile.h"
#include "model/sightterrain.h"
#include "model/viewshed.h"

#include <QObject>

#include <optional>

class QTimer;

namespace qor {

class MapDocument;
enum class HexRedraw;

/// What the line-of-sight tool, the profile and the viewshed share for one document: the
/// heights and the rule, the line drawn last (its observer and target hexes), its answer
/// and profile, and the viewshed of its observer. It follows the document: the terrain
/// is made again hex by hex as hexes change, and the answer, the profile and the
/// viewshed with it. Nothing here is part of the map or its history.
class SightSession final : public QObject {
    Q_OBJECT
public:
    explicit SightSession(MapDocument& document, QObject* parent = nullptr);
    ~SightSession() override;

    const SightOptions& options() const { return options_; }
    void setOptions(const SightOptions& options);

    /// The line: from `observer` to `target` (both on the map), or none.
    void setLine(std::optional<HexCoord> observer, std::optional<HexCoord> target);
    void clearLine() { setLine(std::nullopt, std::nullopt); }
    std::optional<HexCoord> observer() const { return observer_; }
    std::optional<HexCoord> target() const { return target_; }
    /// The profile and answer of the line; null without one.
    const SightProfile* profile() const { return profile_ ? &*profile_ : nullptr; }

    /// What the sight line meets on the document's map now.
    const SightTerrain& terrain() const { return terrain_; }

    /// The viewshed is shown (View > Viewshed), with the hexes that cannot see the
    /// observer too when `reverse`.
    void setViewshedShown(bool shown);
    void setViewshedReverse(bool reverse);
    bool viewshedShown() const { return viewshed_shown_; }
    bool viewshedReverse() const { return viewshed_reverse_; }
    /// The viewshed of the observer while it is shown; null otherwise. Worked out again
    /// soon after a change (a burst of changes once), so it may lag one change behind
    /// until viewshedChanged() says it is done.
    const Viewshed* viewshed() const { return viewshed_ ? &*viewshed_ : nullptr; }
    /// Works out the viewshed now if it waits to be (for tests and exports).
    void settleViewshed();

signals:
    /// The line, its answer or its profile changed.
    void lineChanged();
    void optionsChanged();
    /// The viewshed changed, was shown or was hidden.
    void viewshedChanged();

private:
    void remake();
    void hexesChanged(const std::vector<HexCoord>& hexes);
    void updateProfile();
    void scheduleViewshed();

    MapDocument& document_;
    SightOptions options_;
    SightTerrain terrain_;
    std::optional<HexCoord> observer_;
    std::optional<HexCoord> target_;
    std::optional<SightProfile> profile_;
    bool viewshed_shown_ = false;
    bool viewshed_reverse_ = false;
    std::optional<Viewshed> viewshed_;
    bool viewshed_due_ = false; ///< to be worked out again
    QTimer* viewshed_timer_ = nullptr;
};

} // namespace qor
