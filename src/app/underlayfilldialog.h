// SPDX-License-Identifier: MIT
#pragma once

#include "edit/groundfill.h"
#include "model/hexmap.h"
#include "model/maplook.h"
#include "tileset/tileset.h"
#include "view/groundtrace.h"

#include <QDialog>
#include <QImage>

#include <vector>

class QCheckBox;
class QLabel;
class QSpinBox;

namespace qor {

/// Map > Underlay > Fill Ground from Underlay...: what the trace proposes, shown over
/// the map before anything changes. The preview is the map as it would be, the hexes
/// that change outlined, those left alone greyed. The tolerance (how far a hex's colour
/// may be from the ground it gets) and whether features seen on the hexes are placed
/// too can be changed; OK applies the proposal (see fills()) as one undo step.
class UnderlayFillDialog final : public QDialog {
    Q_OBJECT
public:
    /// `trace` is the trace of the map `map` with every hex matched (an unlimited
    /// tolerance); the dialog leaves alone what is further than its tolerance.
    UnderlayFillDialog(const HexMap& map, const Tileset& tiles, const MapLook& look,
                       GroundTrace trace, QWidget* parent = nullptr);

    void setTolerance(int tolerance);
    int tolerance() const;
    void setPlaceFeatures(bool place);
    bool placeFeatures() const;

    /// What OK writes: every hex matched within the tolerance whose ground (or, with
    /// features, feature) is not already what it gets.
    std::vector<HexFill> fills() const;
    /// Hexes that change, and hexes left alone, with the options as they are.
    int changing() const { return changing_; }
    int leftAlone() const { return left_alone_; }
    /// The preview as shown: the map with the fills, reduced to fit.
    const QImage& preview() const { return preview_; }
    /// The text under the preview.
    QString summary() const;

private:
    void update();

    const HexMap& map_;
    const Tileset& tiles_;
    MapLook look_;
    GroundTrace trace_;
    QSpinBox* tolerance_ = nullptr;
    QCheckBox* features_ = nullptr;
    QLabel* picture_ = nullptr;
    QLabel* summary_ = nullptr;
    QImage preview_;
    int changing_ = 0;
    int left_alone_ = 0;
};

} // namespace qor
