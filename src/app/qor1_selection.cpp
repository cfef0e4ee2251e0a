// SPDX-License-Identifier: MIT
// The selection tool: its tool bar button and key, dragging rectangles of hexes (Shift
// adds, Ctrl removes), Select All, Escape, the outline over the view, and the Edit and
// Map menu items that act on the selection, enabled only where they can apply.
#include "app/qor1.h"

#include "app/mapimage.h"
#include "edit/hexoutline.h"
#include "app/toolglyphs.h"
#include "edit/hexeditcommand.h"
#include "edit/tools.h"
#include "model/hexgeometry.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QShortcut>
#include <QToolBar>
#include <QToolButton>
#include <QTransform>
#include <QUndoStack>

#include <algorithm>
#include <cmath>

namespace qor {

namespace {

/// The rectangle of columns and rows between two hexes, both included.
QRect hexes_between(HexCoord a, HexCoord b) {
    // The corners may come in any order: (5, 2) and (3, 6) give columns 3 to 5 and rows 2 to 6. A
    // QRect built from two points includes both, so a hex paired with itself gives a 1 by 1
    // rectangle.
    return QRect(QPoint(std::min(a.col, b.col), std::min(a.row, b.row)),
                 QPoint(std::max(a.col, b.col), std::max(a.row, b.row)));
}

} // namespace

void TForm1::createSelection() {
    Select_Button = new QToolButton(ToolBar1);
    Select_Button->setObjectName(QStringLiteral("Select_Button"));
    Select_Button->setToolTip(QStringLiteral("Select Hexes (S)"));
    Select_Button->setIcon(tool_bar_glyph(7));
    Select_Button->setFixedSize(24, 23);
    Select_Button->setAutoRaise(true);
    Select_Button->setCheckable(true);
    ToolBar1->addSeparator();
    ToolBar1->addWidget(Select_Button);
    connect(Select_Button, &QToolButton::clicked, this, &TForm1::Select_ButtonClick);

    auto* key = new QShortcut(QKeySequence(Qt::Key_S), this);
    key->setObjectName(QStringLiteral("SelectTool"));
    key->setWhatsThis(QStringLiteral("Selection tool"));
    connect(key, &QShortcut::activated, this, &TForm1::Select_ButtonClick);

    Map_Image->setOverlay([this](QPainter& painter) { paintSelection(painter); });
    // Paste follows what the clipboard holds, from this editor or another.
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this,
            &TForm1::updateSelectionActions);
}

// Needs the Edit1 and Map1 menus to be there already. The items are made first and connected by
// name afterwards; the last call gives them their first enabled state.
void TForm1::createSelectionMenus() {
    QMenu* edit = findChild<QMenu*>(QStringLiteral("Edit1"));
    edit->addSeparator()->setObjectName(QStringLiteral("N6"));
    addItem(edit, "Cut1", QStringLiteral("Cu&t"))->setShortcut(QKeySequence::Cut);
    addItem(edit, "Copy1", QStringLiteral("&Copy"))->setShortcut(QKeySequence::Copy);
    addItem(edit, "Paste1", QStringLiteral("&Paste"))->setShortcut(QKeySequence::Paste);
    addItem(edit, "Delete1", QStringLiteral("&Delete"))->setShortcut(QKeySequence::Delete);
    edit->addSeparator()->setObjectName(QStringLiteral("N7"));
    addItem(edit, "SelectAll1", QStringLiteral("Select &All"))
        ->setShortcut(QKeySequence::SelectAll);
    edit->addSeparator()->setObjectName(QStringLiteral("N8"));
    addItem(edit, "Rotate1801", QStringLiteral("R&otate 180 Degrees"));
    addItem(edit, "MirrorLeftRight1", QStringLiteral("Mirror &Left-Right"));
    addItem(edit, "MirrorTopBottom1", QStringLiteral("Mirror Top-&Bottom"));

    // Crop to Selection stands right after Resize.
    QMenu* map = findChild<QMenu*>(QStringLiteral("Map1"));
    QAction* crop = addItem(map, "CropToSelection1", QStringLiteral("Crop to &Selection"));
    const QList<QAction*> items = map->actions();
    const qsizetype resize = items.indexOf(action("Resize1"));
    // The new item was appended last, so it moves only if another item stands between it and
    // Resize. With Resize at 2 of 6 items, 3 < 5 holds and it goes in before item 3; with Resize
    // at 2 of 4, 3 < 3 fails and it is already in place. If Resize is not found the index is -1
    // and the item stays at the end.
    if (resize >= 0 && resize + 1 < items.size() - 1) {
        map->removeAction(crop);
        map->insertAction(items.at(resize + 1), crop);
    }

    const auto on = [this](const char* name, void (TForm1::*handler)()) {
        connect(action(name), &QAction::triggered, this, handler);
    };
    on("Cut1", &TForm1::Cut1Click);
    on("Copy1", &TForm1::Copy1Click);
    on("Paste1", &TForm1::Paste1Click);
    on("Delete1", &TForm1::Delete1Click);
    on("SelectAll1", &TForm1::SelectAll1Click);
    on("Rotate1801", &TForm1::Rotate1801Click);
    on("MirrorLeftRight1", &TForm1::MirrorLeftRight1Click);
    on("MirrorTopBottom1", &TForm1::MirrorTopBottom1Click);
    on("CropToSelection1", &TForm1::CropToSelection1Click);
    updateSelectionActions();
}

void TForm1::Select_ButtonClick() {
    // Without a tileset no tool can be chosen.
    if (s_.tool_mode == 0) {
        // The click has already toggled the checkable button, so it is put back up.
        Select_Button->setChecked(false);
        return;
    }
    choose_toolbar_tool(s_, SelectHexes);
    reset_toolbox();
    setToolBarButtons(Select_Button);
    // Set after reset_toolbox(), which may put a tile picture in the preview.
    Preview_Image->setPixmap(tool_bar_glyph(7).scaled(48, 48));
}

void TForm1::SelectAll1Click() {
    // Ends a drag begun on a map of another size before everything is selected.
    fitSelectionToMap();
    HexSelection all(s_.map_width(), s_.map_height());
    all.selectAll();
    setSelection(all);
}

// Each press undoes one thing, the most recent kind of work first: a paste preview, then a drag or
// selection, and only when there is neither, the road line.
void TForm1::EscapeClick() {
    if (paste_block_) {
        cancelPaste();
        return;
    }
    if (drag_start_ || !selection_.empty()) {
        drag_start_.reset();
        setSelection(HexSelection(s_.map_width(), s_.map_height()));
        return;
    }
    EndRoadLine();
}

std::optional<HexCoord> TForm1::hexUnder(QPoint widget) const {
    const QPointF map = widgetToMap(widget);
    // Rounding down keeps points just beside the map outside it: -0.4 becomes -1, where a plain
    // conversion to int would give 0 and hit the first pixel.
    return hex_at(QPoint(int(std::floor(map.x())), int(std::floor(map.y()))), s_.map_width(),
                  s_.map_height(), s_.tiles.ground_mask);
}

// Returns true when the press has been dealt with here, and false when it is left to the other
// tools. A waiting paste preview comes first, whatever the tool.
bool TForm1::selectionPressed(Qt::MouseButton button, QPoint position,
                              Qt::KeyboardModifiers modifiers) {
    if (paste_block_) {
        // A press places the preview; any other button takes it away.
        if (button == Qt::LeftButton) {
            // The preview is moved to the press first, so that the block lands there even if no
            // move event came before.
            movePastePreview(position);
            placePaste();
        } else {
            cancelPaste();
        }
        return true;
    }
    if (s_.tool_mode != SelectHexes || modifiers.testFlag(Qt::AltModifier))
        return false;
    if (button != Qt::LeftButton)
        return true;
    // Must come before the selection is copied as the drag's base, so that base and map have the
    // same size.
    fitSelectionToMap();
    const bool adds = modifiers.testFlag(Qt::ShiftModifier);
    drag_removes_ = modifiers.testFlag(Qt::ControlModifier);
    // The base is what the rectangle is added to or removed from: the present selection with Shift
    // or Ctrl, otherwise nothing. With both keys held Ctrl wins, as selectionMoved() tests
    // drag_removes_ first.
    drag_base_ = adds || drag_removes_ ? selection_ : HexSelection(s_.map_width(), s_.map_height());
    const std::optional<HexCoord> hex = hexUnder(position);
    if (!hex) {
        // A plain press beside the map selects nothing.
        setSelection(drag_base_);
        return true;
    }
    drag_start_ = hex;
    // Treats the press as a first move, which selects or removes the single hex under it at once.
    selectionMoved(position);
    return true;
}

bool TForm1::selectionMoved(QPoint position) {
    if (paste_block_) {
        movePastePreview(position);
        return true;
    }
    if (!drag_start_)
        return false;
    const std::optional<HexCoord> hex = hexUnder(position);
    if (!hex)
        return true; // off the map the rectangle stays as it was
    // Each move starts again from the base rather than from the last result, so the rectangle can
    // shrink. Dragging from column 2 to 6 and back to 4 leaves columns 2 to 4, and hexes selected
    // before the drag come back as it withdraws.
    HexSelection next = drag_base_;
    if (drag_removes_)
        next.removeRect(hexes_between(*drag_start_, *hex));
    else
        next.addRect(hexes_between(*drag_start_, *hex));
    // Moves within one hex give the same selection; skipping them saves working out the outline
    // and repainting.
    if (next != selection_)
        setSelection(next);
    return true;
}

void TForm1::selectionReleased(Qt::MouseButton button) {
    // The selection itself was already set by the last move, so a release only ends the drag.
    if (button != Qt::LeftButton || !drag_start_)
        return;
    drag_start_.reset();
    // The turns are worked out once the rectangle is done.
    updateSelectionActions();
}

// A selection carries the size of the map it was made for. When the sizes differ it is replaced by
// an empty one and any drag ends, since its start hex belongs to the old size.
void TForm1::fitSelectionToMap() {
    if (selection_.width() == s_.map_width() && selection_.height() == s_.map_height())
        return;
    drag_start_.reset();
    setSelection(HexSelection(s_.map_width(), s_.map_height()));
}

void TForm1::setSelection(const HexSelection& selection) {
    selection_ = selection;
    // The outline is worked out once per change and kept, so that paintSelection() only has to
    // draw it.
    selection_outline_ = hexes_outline(selection_);
    updateSelectionActions();
    Map_Image->update();
}

void TForm1::paintSelection(QPainter& painter) const {
    if (selection_outline_.isEmpty() && !paste_at_)
        return;
    // Map pixels onto the view, whatever its scroll position and scale.
    const QPointF origin = mapToWidget(QPointF(0, 0));
    // The scale is the distance on the view between two neighbouring map pixels. If (0, 0) maps to
    // x = -40 and (1, 0) to x = -38, the scale is 2 and map x = 30 is drawn at 20. The same scale
    // serves both axes.
    const qreal scale = mapToWidget(QPointF(1, 0)).x() - origin.x();
    painter.setTransform(QTransform(scale, 0, 0, scale, origin.x(), origin.y()));
    painter.setRenderHint(QPainter::Antialiasing);
    paint_outline(painter, selection_outline_, QColor(255, 255, 255));
    if (!paste_at_)
        return;
    // The block is drawn see-through so that the map beneath stays visible; full opacity returns
    // for its outline.
    painter.setOpacity(0.65);
    painter.drawImage(hex_picture_rect(paste_at_->col, paste_at_->row).topLeft() + paste_offset_,
                      paste_picture_);
    painter.setOpacity(1);
    paint_outline(painter, paste_outline_, QColor(0, 230, 255));
}

void TForm1::updateSelectionActions() {
    // Cut1 stands for all the menu items made with it. The clipboard or setSelection() can call
    // this before createSelectionMenus() has run.
    QAction* cut = action("Cut1");
    if (!cut)
        return; // the menus are not made yet
    const bool has_map = s_.map_width() > 0 && s_.tool_mode != 0;
    // A selection left over from a map of another size counts as none until it is fitted to the
    // map.
    const bool selected = has_map && !selection_.empty() && selection_.width() == s_.map_width() &&
                          selection_.height() == s_.map_height();
    // These are off while a paste preview waits to be placed; Paste itself stays available.
    for (const char* name : {"Cut1", "Copy1", "Delete1", "CropToSelection1"})
        action(name)->setEnabled(selected && !paste_block_);
    action("Paste1")->setEnabled(has_map && clipboardHasBlock());
    action("SelectAll1")->setEnabled(has_map);
    action("Rotate1801")->setEnabled(has_map && canTransform(BlockTransform::Rotate180));
    action("MirrorLeftRight1")
        ->setEnabled(has_map && canTransform(BlockTransform::MirrorLeftRight));
    action("MirrorTopBottom1")
        ->setEnabled(has_map && canTransform(BlockTransform::MirrorTopBottom));
}

std::function<void(const std::vector<HexCoord>&)> TForm1::redrawer() {
    return [this](const std::vector<HexCoord>& hexes) { redrawChanged(hexes); };
}

bool TForm1::pushStep(std::unique_ptr<HexEditCommand> step) {
    if (!step)
        return false; // nothing changed: no step, and the saved state stays
    // The hexes are read while the step is still owned here. push() takes the command over and may
    // delete it, for example after merging it with the one before, so the step must not be used
    // after that.
    redrawChanged(step->changedHexes());
    undo_stack_->push(step.release());
    mapEdited();
    return true;
}

} // namespace qor
