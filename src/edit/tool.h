// SPDX-License-Identifier: MIT
#pragma once

#include "model/hexsides.h"

#include <QObject>
#include <QPointF>
#include <QString>

#include <optional>

class QPainter;

namespace qor {

class MapDocument;
class ToolView;

/// A mouse event on the map as a tool sees it.
struct ToolEvent {
    QPointF map_point;           ///< the pointer, in map pixels
    std::optional<HexCoord> hex; ///< the hex drawn there; nothing off the map
    /// The pointer is over the view (while a button is down, moves outside it come too).
    bool in_view = true;
    Qt::MouseButton button = Qt::NoButton; ///< the button pressed or released
    Qt::KeyboardModifiers modifiers;
    /// The press is the second of a double click.
    bool double_click = false;
};

/// One way of working on the map with the mouse. A tool is chosen (activate) and left
/// (deactivate); while chosen it gets the presses, moves and releases on the map, may be
/// cancelled (Escape), draws over the map (its overlay, never part of any picture of the
/// map) and names itself for the status bar. It works on the document and asks the
/// view through ToolView only.
class Tool : public QObject {
    Q_OBJECT
public:
    Tool(MapDocument& document, ToolView& view);

    /// The tool's name as the status bar shows it ("Raise Ground", "Select").
    virtual QString name() const = 0;
    virtual void activate() {}
    virtual void deactivate() {}
    virtual void press(const ToolEvent& event) = 0;
    virtual void move(const ToolEvent& event) { Q_UNUSED(event); }
    virtual void release(const ToolEvent& event) { Q_UNUSED(event); }
    /// The pointer left the view.
    virtual void leave() {}
    /// Escape: gives up what the tool is in the middle of; false when there was nothing.
    virtual bool cancel() { return false; }
    /// Draws over the map with `painter`, whose coordinates are view pixels.
    virtual void paintOverlay(QPainter& painter) const { Q_UNUSED(painter); }
    /// What the status bar says about the place under the pointer in place of the hex
    /// there (the edge the hexside tool would change); empty: the hex.
    virtual QString pointerText() const { return {}; }

signals:
    /// The tool's name or overlay changed.
    void changed();
    /// pointerText() changed.
    void pointerTextChanged();
    /// A word for the status bar about the press or drag just made (why its change does
    /// not show).
    void notice(const QString& text);

protected:
    MapDocument& document_;
    ToolView& view_;
};

} // namespace qor
