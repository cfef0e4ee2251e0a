// SPDX-License-Identifier: MIT
#pragma once

#include "edit/tool.h"

#include <QPointF>

#include <optional>
#include <vector>

namespace qor {

/// A tool that only reports where on the map it is clicked: while aligning an underlay,
/// each left click names a place on the image. It changes nothing on the map. It draws
/// the reference points given to it: where each lies on the image now (a cross with its
/// number) and the centre of the hex it names (a ring), joined by a line when they are
/// apart.
class PointPickTool final : public Tool {
    Q_OBJECT
public:
    PointPickTool(MapDocument& document, ToolView& view);

    /// One reference point as the overlay shows it (map pixels).
    struct Mark {
        QPointF on_image;   ///< where the point on the image lies on the map now
        QPointF hex_centre; ///< the centre of the hex it names
        bool selected = false;
    };
    void setMarks(std::vector<Mark> marks);
    const std::vector<Mark>& marks() const { return marks_; }

    QString name() const override;
    void deactivate() override;
    void press(const ToolEvent& event) override;
    void paintOverlay(QPainter& painter) const override;

signals:
    /// A left click at `map_point` (the middle of the view pixel clicked, in map pixels)
    /// over `hex` (nothing off the map).
    void picked(QPointF map_point, std::optional<HexCoord> hex);
    /// The tool was left (another tool was chosen).
    void left();

private:
    std::vector<Mark> marks_;
};

} // namespace qor
