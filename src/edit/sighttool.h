// SPDX-License-Identifier: MIT
#pragma once

#include "edit/sightsession.h"
#include "edit/tool.h"

namespace qor {

/// The Line of Sight tool: a press with the left button on a hex makes it the observer,
/// and a drag to another hex makes that the target. The line is drawn over the map
/// while the tool is chosen (sightlinepainter.h) and the status bar says what the
/// observer sees: "0304 to 0710: blocked at 0507 (...)" or "0304 to 0710: clear".
/// Nothing is written to the map and nothing goes into the history. The line, the
/// heights and the viewshed live in the tool's SightSession, which the profile and the
/// viewshed follow.
class SightTool final : public Tool {
    Q_OBJECT
public:
    SightTool(MapDocument& document, ToolView& view);

    SightSession& session() { return session_; }
    const SightSession& session() const { return session_; }

    QString name() const override;
    void activate() override;
    void deactivate() override;
    void press(const ToolEvent& event) override;
    void move(const ToolEvent& event) override;
    void release(const ToolEvent& event) override;
    /// Takes the line away.
    bool cancel() override;
    void paintOverlay(QPainter& painter) const override;

    /// What the status bar says about the line: "0304 to 0710: clear".
    QString statusText() const;

private:
    SightSession session_;
    bool active_ = false;
    bool dragging_ = false;
};

} // namespace qor
