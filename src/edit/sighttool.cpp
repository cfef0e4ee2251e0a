// SPDX-License-Identifier: MIT
#include "edit/sighttool.h"

#include "edit/mapdocument.h"
#include "edit/sightlinepainter.h"
#include "edit/toolview.h"
#include "model/hexlabels.h"
#include "model/sighttext.h"

#include <QPainter>

namespace qor {

// Turns mouse events into a sight line kept by the session, and draws that line and words its
// answer. A press puts both ends on one hex, later moves replace only the target, and releasing
// the button ends the drag but leaves the line. The session works out the profile, and
// paintOverlay() and statusText() both read it from there. The session's lineChanged repaints the
// overlay while the tool is active, so press() and move() only send the status text.
SightTool::SightTool(MapDocument& document, ToolView& view)
    : Tool(document, view), session_(document) {
    // A new answer (an edit under the line, other heights) shows at once.
    connect(&session_, &SightSession::lineChanged, this, [this] {
        if (active_)
            view_.updateOverlay();
    });
}

QString SightTool::name() const {
    return QStringLiteral("Line of Sight");
}

void SightTool::activate() {
    active_ = true;
    view_.updateOverlay();
}

void SightTool::deactivate() {
    // The line stays in the session, so it is there again when the tool is next activated.
    active_ = false;
    dragging_ = false;
    view_.updateOverlay();
}

void SightTool::press(const ToolEvent& event) {
    if (event.button != Qt::LeftButton || !event.hex)
        return;
    dragging_ = true;
    session_.setLine(event.hex, event.hex);
    emit notice(statusText());
}

void SightTool::move(const ToolEvent& event) {
    // Moves within the current target hex stop here too, so the line is set once per hex and not
    // for each mouse event.
    if (!dragging_ || !event.hex || event.hex == session_.target())
        return; // off the map the line stays where it was
    session_.setLine(session_.observer(), event.hex);
    emit notice(statusText());
}

void SightTool::release(const ToolEvent& event) {
    if (event.button == Qt::LeftButton)
        dragging_ = false;
}

bool SightTool::cancel() {
    dragging_ = false;
    if (!session_.observer())
        return false;
    session_.clearLine();
    emit notice(QString());
    return true;
}

void SightTool::paintOverlay(QPainter& painter) const {
    const SightProfile* profile = session_.profile();
    if (!profile || profile->observer == profile->target)
        return;
    // Map pixels onto the view, whatever its scroll position and scale.
    const QPointF origin = view_.mapToView(QPointF(0, 0));
    const qreal scale = view_.viewScale();
    painter.save();
    // This replaces the painter's transform instead of adding to it. With scale 2 and origin (10,
    // 20), map point (5, 5) lands at (20, 30).
    painter.setTransform(QTransform(scale, 0, 0, scale, origin.x(), origin.y()));
    paint_sight_line(painter, *profile);
    painter.restore();
}

QString SightTool::statusText() const {
    const SightProfile* profile = session_.profile();
    if (!profile)
        return QString();
    const QString from = hex_number_text(profile->observer.col, profile->observer.row);
    if (profile->observer == profile->target)
        return QStringLiteral("%1: drag to the hex to look at").arg(from);
    return QStringLiteral("%1 to %2: %3")
        .arg(from, hex_number_text(profile->target.col, profile->target.row),
             sight_text(profile->result, document_.map(), document_.tiles()));
}

} // namespace qor
