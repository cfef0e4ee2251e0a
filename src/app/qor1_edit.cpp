// SPDX-License-Identifier: MIT
// Undo and redo, drag strokes, fill, pick, the road line mark, the saved state in the
// caption and the status bar.
#include "app/qor1.h"

#include "app/mapimage.h"
#include "app/statusbar.h"
#include "edit/filltool.h"
#include "edit/hexstroke.h"
#include "edit/picktool.h"
#include "edit/statustext.h"
#include "model/hexgeometry.h"
#include "view/reducedtiles.h"
#include "view/refresharea.h"

#include <QAction>
#include <QCursor>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QToolButton>
#include <QUndoStack>

#include <cmath>

namespace qor {

namespace {

std::optional<MouseButton> hex_button(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton:
        return MouseButton::Left;
    case Qt::RightButton:
        return MouseButton::Right;
    case Qt::MiddleButton:
        return MouseButton::Middle;
    default:
        return std::nullopt;
    }
}

/// The outline of a hex whose 59 by 51 picture has its top-left corner at `at`:
/// flat top and bottom, points at the middle of the left and right edges.
QPolygonF hex_outline(QPointF at) {
    const QPointF corners[] = {{15, 0.5},    {43.5, 0.5}, {58, 25.5},
                               {43.5, 50.5}, {15, 50.5},  {0.5, 25.5}};
    QPolygonF outline;
    for (const QPointF& c : corners)
        outline << at + c;
    return outline;
}

} // namespace

void TForm1::createEditing() {
    undo_stack_ = new QUndoStack(this);
    undo_stack_->setObjectName(QStringLiteral("UndoStack"));
    connect(undo_stack_, &QUndoStack::cleanChanged, this, &TForm1::savedStateChanged);

    status_ = new MapStatusBar(this);
    setStatusBar(status_);

    connect(Map_Image, &MapImage::pressed, this, &TForm1::mapPressed);
    connect(Map_Image, &MapImage::moved, this, &TForm1::mapMoved);
    connect(Map_Image, &MapImage::released, this, &TForm1::mapReleased);
    connect(Map_Image, &MapImage::left, this, [this] {
        hover_.reset();
        updateStatus();
    });
    Map_Image->setMark([this] { return roadMark(); });
    // After the wheel scrolled the map, another hex is under the pointer.
    connect(Map_Image, &MapImage::wheeled, this,
            [this] { mapMoved(Map_Image->mapFromGlobal(QCursor::pos())); });

    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setObjectName(QStringLiteral("EndRoadLine"));
    escape->setWhatsThis(
        QStringLiteral("Cancel the paste, clear the selection or end the road line"));
    connect(escape, &QShortcut::activated, this, &TForm1::EscapeClick);
    createSelection();
}

void TForm1::createEditMenu(QMenuBar* bar) {
    QMenu* edit = bar->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("Edit1"));
    edit->menuAction()->setObjectName(QStringLiteral("Edit1"));
    QAction* undo = addItem(edit, "Undo1", QStringLiteral("&Undo"));
    undo->setShortcuts(QKeySequence::Undo);
    undo->setEnabled(false);
    QAction* redo = addItem(edit, "Redo1", QStringLiteral("&Redo"));
    redo->setShortcuts(
        {QKeySequence(QStringLiteral("Ctrl+Shift+Z")), QKeySequence(QStringLiteral("Ctrl+Y"))});
    redo->setEnabled(false);
    connect(undo, &QAction::triggered, this, &TForm1::Undo1Click);
    connect(redo, &QAction::triggered, this, &TForm1::Redo1Click);
    // Each item names the step it would take back or repeat.
    connect(undo_stack_, &QUndoStack::canUndoChanged, undo, &QAction::setEnabled);
    connect(undo_stack_, &QUndoStack::canRedoChanged, redo, &QAction::setEnabled);
    connect(undo_stack_, &QUndoStack::undoTextChanged, undo, [undo](const QString& step) {
        undo->setText(step.isEmpty() ? QStringLiteral("&Undo") : QStringLiteral("&Undo ") + step);
    });
    connect(undo_stack_, &QUndoStack::redoTextChanged, redo, [redo](const QString& step) {
        redo->setText(step.isEmpty() ? QStringLiteral("&Redo") : QStringLiteral("&Redo ") + step);
    });
}

void TForm1::Undo1Click() {
    if (!undo_stack_->canUndo())
        return;
    undo_stack_->undo();
    mapEdited();
}

void TForm1::Redo1Click() {
    if (!undo_stack_->canRedo())
        return;
    undo_stack_->redo();
    mapEdited();
}

void TForm1::EndRoadLine() {
    end_road_line(s_);
    toolChanged();
}

std::optional<HexCoord> TForm1::hexAt(QPoint position) const {
    const QPointF at = widgetToMap(position);
    const QPoint map_point(int(std::floor(at.x())), int(std::floor(at.y())));
    return hex_at(map_point, s_.map_width(), s_.map_height(), s_.tiles.ground_mask);
}

void TForm1::mapPressed(Qt::MouseButton button, QPoint position, Qt::KeyboardModifiers modifiers) {
    stroke_.reset();
    if (selectionPressed(button, position, modifiers))
        return;
    if (modifiers.testFlag(Qt::AltModifier)) {
        pickAt(button, position);
        return;
    }
    const std::optional<MouseButton> b = hex_button(button);
    const std::optional<HexCoord> hex = hexAt(position);
    const int steps = undo_stack_->index();
    if (b && hex && modifiers.testFlag(Qt::ShiftModifier) &&
        fill_hexes(s_, *undo_stack_, *hex, *b,
                   [this](const std::vector<HexCoord>& hexes) { redrawChanged(hexes); })) {
        // A fill that changed nothing leaves the map as saved as it was.
        if (undo_stack_->index() != steps)
            mapEdited();
        else
            savedStateChanged();
        return;
    }
    // Road tools do not fill: a Shift+press with them is a plain press.
    Map_ImageMouseDown(button, position);
}

void TForm1::mapMoved(QPoint position) {
    // While a button is down the picture gets the moves outside it too; a stroke acts
    // only on what the user can see.
    const std::optional<HexCoord> hex =
        Map_Image->rect().contains(position) ? hexAt(position) : std::nullopt;
    selectionMoved(position);
    if (stroke_ && hex && stroke_->moveTo(*hex))
        mapEdited();
    if (hex != hover_) {
        hover_ = hex;
        updateStatus();
    }
}

void TForm1::mapReleased(Qt::MouseButton button) {
    selectionReleased(button);
    if (stroke_ && hex_button(button) == stroke_->button())
        stroke_.reset();
}

void TForm1::pickAt(Qt::MouseButton button, QPoint position) {
    const std::optional<MouseButton> b = hex_button(button);
    const std::optional<HexCoord> hex = hexAt(position);
    if (!b || !hex || !pick_tool(s_, *hex, *b))
        return;
    reset_toolbox();
    setToolBarButtons(s_.tool_mode == ClearTerrain ? clear_Button : nullptr);
}

void TForm1::redrawChanged(const std::vector<HexCoord>& hexes) {
    overviewHexesChanged(hexes);
    if (zoomPercent() < 100) {
        reduced_->invalidate(area_of_hexes(hexes));
        showPicture();
        Map_Image->update();
        return;
    }
    const QRect area = Refresh_area(s_, hexes);
    if (!area.isEmpty())
        Map_Image->update(showPicture(area));
}

void TForm1::mapEdited() {
    fitSelectionToMap();
    updateSelectionActions();
    savedStateChanged();
    mapChanged(); // the autosave follows every edit, undo and redo
    updateStatus();
    // The road line's mark moves with the road-drawing state.
    if (is_road_tool(s_))
        Map_Image->update();
}

void TForm1::startHistory() {
    stroke_.reset();
    // A new or opened map starts with nothing selected and nothing being pasted.
    cancelPaste();
    selection_ = HexSelection();
    fitSelectionToMap();
    undo_stack_->clear();
    undo_stack_->setClean();
    // The map was replaced, not edited: the saved state, status and mark follow.
    savedStateChanged();
    toolChanged();
    overviewMapReplaced();
    updatePrintMenu();
}

void TForm1::markSaved() {
    undo_stack_->setClean();
    savedStateChanged();
}

void TForm1::savedStateChanged() {
    s_.map_saved = undo_stack_->isClean();
    updateCaption();
}

void TForm1::updateCaption() {
    // Qt shows the "[*]" placeholder as the platform's modified marker; the saved
    // caption is the plain text.
    if (s_.map_saved) {
        setWindowModified(false);
        setWindowTitle(caption_);
    } else {
        setWindowTitle(caption_ + QStringLiteral("[*]"));
        setWindowModified(true);
    }
}

void TForm1::updateStatus() {
    if (!status_)
        return;
    status_->setMapText(map_status_text(s_));
    status_->setHexText(hover_ ? hex_status_text(s_, *hover_) : QString());
}

void TForm1::toolChanged() {
    updateStatus();
    Map_Image->update();
}

QPolygonF TForm1::roadMark() const {
    const HexCoord last{s_.last_road_column, s_.last_road_row};
    if (!is_road_tool(s_) || s_.road_step == 0 || !s_.hexmap.contains(last))
        return {};
    QPolygonF outline = hex_outline(hex_picture_rect(last.col, last.row).topLeft());
    for (QPointF& corner : outline)
        corner = mapToWidget(corner);
    return outline;
}

} // namespace qor
