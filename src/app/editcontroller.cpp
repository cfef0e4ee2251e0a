// SPDX-License-Identifier: MIT
#include "app/editcontroller.h"

#include "app/blockpicture.h"
#include "app/dialogprovider.h"
#include "app/menuitems.h"
#include "edit/blockedits.h"
#include "edit/blocktextedits.h"
#include "edit/hexclipboard.h"
#include "edit/mapdocument.h"
#include "edit/mapreplacecommand.h"
#include "edit/toolmanager.h"
#include "model/newmap.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QStatusBar>

namespace qor {

namespace {

// Runs the Edit menu and the two map-size items: each slot tests the current state, builds
// commands from the document's map and selection, and pushes them as undoable steps. Hexes reach
// the clipboard as text plus a picture, and a paste hands the parsed block to the paste tool
// instead of changing the map here. Signals from the document, the tools and the clipboard all
// lead to updateActions(), which works out anew which items are enabled. createEditMenu() has to
// run before addMapItems(), whose closing updateActions() is the first that can take effect.
QString dropped_sets_text(int dropped) {
    if (dropped == 1)
        return QStringLiteral("Paste: 1 set that this tileset does not have is left out");
    return QStringLiteral("Paste: %1 sets that this tileset does not have are left out")
        .arg(dropped);
}

} // namespace

// Connects before the menus exist, so early signals reach updateActions() and return there.
// `status` must not be null: paste() writes to it without a test.
EditController::EditController(MapDocument& document, ToolManager& tools, DialogProvider& dialogs,
                               QStatusBar* status, QObject* parent)
    : QObject(parent), document_(document), tools_(tools), dialogs_(dialogs), status_(status) {
    // The braced list compiles only for signals of one exact type.
    for (auto signal :
         {&MapDocument::selectionChanged, &MapDocument::edited, &MapDocument::mapReplaced})
        connect(&document, signal, this, &EditController::updateActions);
    connect(&document, &MapDocument::mapResized, this, &EditController::updateActions);
    connect(&tools, &ToolManager::toolChanged, this, &EditController::updateActions);
    // Selecting texts can enable Delete even when no hex is selected.
    connect(&tools.textTool(), &TextTool::selectionChanged, this, &EditController::updateActions);
    // Paste follows what the clipboard holds, from this editor or another.
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this,
            &EditController::updateActions);
}

// Finds an item by object name, null before createEditMenu(). Callers use the result without a
// test, so their names must match those given to add_item exactly.
QAction* EditController::action(const char* name) const {
    return edit_menu_ ? edit_menu_->findChild<QAction*>(QString::fromLatin1(name)) : nullptr;
}

void EditController::createEditMenu(QMenuBar* bar) {
    edit_menu_ = add_menu(bar, "Edit1", QStringLiteral("&Edit"));
    QUndoStack& stack = document_.undoStack();
    QAction* undo = add_item(edit_menu_, "Undo1", QStringLiteral("&Undo"));
    undo->setShortcuts(QKeySequence::Undo);
    // The stack's signals report changes only, so the starting state of an empty stack is set by
    // hand, here and for Redo.
    undo->setEnabled(false);
    QAction* redo = add_item(edit_menu_, "Redo1", QStringLiteral("&Redo"));
    redo->setShortcuts(
        {QKeySequence(QStringLiteral("Ctrl+Shift+Z")), QKeySequence(QStringLiteral("Ctrl+Y"))});
    redo->setEnabled(false);
    connect(undo, &QAction::triggered, this, &EditController::undo);
    connect(redo, &QAction::triggered, this, &EditController::redo);
    // Each item names the step it would take back or repeat.
    connect(&stack, &QUndoStack::canUndoChanged, undo, &QAction::setEnabled);
    connect(&stack, &QUndoStack::canRedoChanged, redo, &QAction::setEnabled);
    // The stack sends an empty text when nothing is left to undo, which brings back the bare
    // "&Undo"; a step named "Crop to Selection" gives "&Undo Crop to Selection".
    connect(&stack, &QUndoStack::undoTextChanged, undo, [undo](const QString& step) {
        undo->setText(step.isEmpty() ? QStringLiteral("&Undo") : QStringLiteral("&Undo ") + step);
    });
    connect(&stack, &QUndoStack::redoTextChanged, redo, [redo](const QString& step) {
        redo->setText(step.isEmpty() ? QStringLiteral("&Redo") : QStringLiteral("&Redo ") + step);
    });

    add_separator(edit_menu_, "N6");
    add_item(edit_menu_, "Cut1", QStringLiteral("Cu&t"))->setShortcut(QKeySequence::Cut);
    add_item(edit_menu_, "Copy1", QStringLiteral("&Copy"))->setShortcut(QKeySequence::Copy);
    add_item(edit_menu_, "Paste1", QStringLiteral("&Paste"))->setShortcut(QKeySequence::Paste);
    add_item(edit_menu_, "Delete1", QStringLiteral("&Delete"))->setShortcut(QKeySequence::Delete);
    add_separator(edit_menu_, "N7");
    add_item(edit_menu_, "SelectAll1", QStringLiteral("Select &All"))
        ->setShortcut(QKeySequence::SelectAll);
    add_separator(edit_menu_, "N8");
    add_item(edit_menu_, "Rotate1801", QStringLiteral("R&otate 180 Degrees"));
    add_item(edit_menu_, "MirrorLeftRight1", QStringLiteral("Mirror &Left-Right"));
    add_item(edit_menu_, "MirrorTopBottom1", QStringLiteral("Mirror Top-&Bottom"));

    // Takes either a member function or a lambda. It looks the item up by name at once, so it can
    // be used only after the items above are added.
    const auto on = [this](const char* name, auto handler) {
        connect(action(name), &QAction::triggered, this, handler);
    };
    on("Cut1", &EditController::cut);
    on("Copy1", &EditController::copy);
    on("Paste1", &EditController::paste);
    on("Delete1", &EditController::deleteSelection);
    on("SelectAll1", &EditController::selectAll);
    on("Rotate1801", [this] { turn(BlockTransform::Rotate180); });
    on("MirrorLeftRight1", [this] { turn(BlockTransform::MirrorLeftRight); });
    on("MirrorTopBottom1", [this] { turn(BlockTransform::MirrorTopBottom); });
}

void EditController::addMapItems(QMenu* map, QAction* resize) {
    map_menu_ = map;
    QAction* crop = add_item(map, "CropToSelection1", QStringLiteral("Crop to &Selection"));
    // Crop to Selection stands right after Resize.
    const QList<QAction*> items = map->actions();
    // `items` was read after `crop` was appended, so `crop` is its last entry. With Resize, Other,
    // Crop, `at` is 0 and 1 < 2, so Crop moves before Other; with Resize, Crop, 1 < 1 fails and it
    // already stands in place. If `resize` is not in the menu, Crop stays at the end.
    const qsizetype at = items.indexOf(resize);
    if (at >= 0 && at + 1 < items.size() - 1) {
        map->removeAction(crop);
        map->insertAction(items.at(at + 1), crop);
    }
    connect(crop, &QAction::triggered, this, &EditController::cropToSelection);
    connect(resize, &QAction::triggered, this, &EditController::resize);
    updateActions();
}

// Sets every item from scratch rather than tracking what changed, so any signal may call it in any
// order.
void EditController::updateActions() {
    QAction* cut = action("Cut1");
    if (!cut || !map_menu_)
        return; // the menus are not made yet
    const HexSelection& selection = document_.selection();
    // A loaded map counts only while the tool mode is not 0, the same condition paste() tests.
    const bool has_map = document_.hasMap() && tools_.choice().tool_mode != 0;
    // While a block is being placed, the items that act on the selection are off; their slots
    // repeat this test, so calling them directly does nothing either.
    const bool pasting = tools_.pasteTool().block().has_value();
    const bool selected = has_map && !selection.empty();
    for (const char* name : {"Cut1", "Copy1", "Delete1"})
        action(name)->setEnabled(selected && !pasting);
    // With the Text tool, Delete removes the selected texts.
    if (textsSelected())
        action("Delete1")->setEnabled(true);
    map_menu_->findChild<QAction*>(QStringLiteral("CropToSelection1"))
        ->setEnabled(selected && !pasting);
    // Does not depend on `pasting`, so a new paste can be started while a block is still being
    // placed.
    action("Paste1")->setEnabled(has_map && clipboardHasBlock());
    action("SelectAll1")->setEnabled(has_map);
    action("Rotate1801")->setEnabled(has_map && canTransform(BlockTransform::Rotate180));
    action("MirrorLeftRight1")
        ->setEnabled(has_map && canTransform(BlockTransform::MirrorLeftRight));
    action("MirrorTopBottom1")
        ->setEnabled(has_map && canTransform(BlockTransform::MirrorTopBottom));
}

void EditController::undo() {
    document_.undo();
}

void EditController::redo() {
    document_.redo();
}

// Answers for what turn() would act on: the block being pasted if there is one, otherwise the
// selection. A block therefore allows turning even with no hex selected.
bool EditController::canTransform(BlockTransform t) const {
    if (tools_.pasteTool().block())
        return true; // the preview snaps to a column that fits whatever its shape
    // Worked out once a selection drag is done, not at every move.
    if (tools_.selectTool().dragging())
        return false;
    return can_transform(document_.map(), document_.selection(), t);
}

// A block being pasted is turned inside the paste tool and no undo step is pushed here; otherwise
// the selected hexes and their texts are turned in the map.
void EditController::turn(BlockTransform t) {
    if (tools_.pasteTool().block()) {
        tools_.pasteTool().turn(t);
        return;
    }
    if (!canTransform(t))
        return;
    // The selection moves with the turned hexes.
    HexSelection selection = document_.selection();
    // Made first, while `selection` still marks the hexes' old place; the same variable then goes
    // to transform_command and afterwards becomes the document's selection.
    auto texts = transform_texts_command(document_, selection, t);
    push_block_step(document_, transform_command(document_, selection, t), std::move(texts));
    document_.setSelection(selection);
}

// Looks only for the format and does not parse the data, so Paste can be enabled for a block that
// paste() then reports as unreadable.
bool EditController::clipboardHasBlock() const {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasFormat(QString::fromLatin1(kHexBlockMimeType));
}

// Callers make sure that the selection is not empty. The text form is what paste() reads back; the
// picture serves programs that take images.
void EditController::copySelection() {
    const HexBlock block = copy_block(document_.map(), document_.selection());
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(kHexBlockMimeType), block_to_text(block));
    data->setImageData(selection_picture({document_.map(), document_.tiles(), document_.look()},
                                         document_.selection()));
    // The clipboard takes ownership of `data`, so it is not deleted here. The change also triggers
    // updateActions(), which can enable Paste.
    QGuiApplication::clipboard()->setMimeData(data);
}

void EditController::cut() {
    if (document_.selection().empty() || tools_.pasteTool().block())
        return;
    // Copies before clearing, since the block is read from the map itself.
    copySelection();
    const QString step = QString::fromLatin1(kCutStep);
    // Both commands carry the same step name and are built from the map as it stands, before the
    // push changes it.
    auto texts = clear_texts_command(document_, document_.selection(), step);
    push_block_step(document_, clear_command(document_, document_.selection(), step),
                    std::move(texts));
}

void EditController::copy() {
    if (document_.selection().empty() || tools_.pasteTool().block())
        return;
    copySelection();
}

// Texts selected earlier do not count once another tool is current, so Delete goes back to acting
// on hexes.
bool EditController::textsSelected() const {
    return tools_.current() == &tools_.textTool() && !tools_.textTool().selected().empty();
}

// Selected texts come first: if hexes are selected too, they stay, and only the texts are removed.
void EditController::deleteSelection() {
    if (textsSelected()) {
        tools_.textTool().removeSelected();
        return;
    }
    if (document_.selection().empty() || tools_.pasteTool().block())
        return;
    auto texts =
        clear_texts_command(document_, document_.selection(), QString::fromLatin1(kDeleteStep));
    push_block_step(document_, clear_command(document_, document_.selection()), std::move(texts));
}

void EditController::selectAll() {
    // A selection has the map's own width and height, so it is made anew from the current map.
    HexSelection all(document_.map().map_width(), document_.map().map_height());
    all.selectAll();
    document_.setSelection(all);
}

// Repeats the tests behind the enabled state, then tells two failures apart: no hexes on the
// clipboard gives a passing status message, while hexes that cannot be read give an error box.
void EditController::paste() {
    if (!document_.hasMap() || tools_.choice().tool_mode == 0)
        return;
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data || !data->hasFormat(QString::fromLatin1(kHexBlockMimeType))) {
        status_->showMessage(QStringLiteral("Paste: the clipboard holds no hexes"), 8000);
        return;
    }
    int dropped = 0;
    std::optional<HexBlock> block = block_from_text(
        data->data(QString::fromLatin1(kHexBlockMimeType)), document_.tiles(), &dropped);
    // A block that parses but has no hexes is treated as unreadable, so the paste tool never
    // receives an empty one from here.
    if (!block || block->empty()) {
        dialogs_.error(QStringLiteral("The hexes on the clipboard could not be read."));
        return;
    }
    tools_.startPaste(std::move(*block));
    if (dropped > 0)
        status_->showMessage(dropped_sets_text(dropped), 15000);
    else
        status_->clearMessage();
}

void EditController::cropToSelection() {
    if (document_.selection().empty() || tools_.pasteTool().block())
        return;
    // Turns the selection's bounding rectangle into margins, so a selection of any shape crops to
    // a rectangle and unselected hexes inside it stay.
    resizeMapBy(crop_margins(document_.map(), document_.selection().bounds()),
                QStringLiteral("Crop to Selection"));
}

void EditController::resize() {
    if (!document_.hasMap())
        return;
    const std::optional<MapMargins> margins =
        dialogs_.resizeMap(document_.map().map_width(), document_.map().map_height());
    // Accepting the dialog with nothing to add or remove counts as cancelling and leaves no undo
    // step.
    if (!margins || margins->none())
        return;
    resizeMapBy(*margins, QStringLiteral("Resize Map"));
}

// Shared by Crop and Resize; true only when a step was pushed. Margins that are not allowed are
// reported before the question about lost content, so the user is not asked to confirm a resize
// that cannot happen.
bool EditController::resizeMapBy(const MapMargins& margins, const QString& step) {
    const HexMap& map = document_.map();
    if (map.empty() || margins.none())
        return false;
    if (const std::optional<QString> error = margins_error(map, margins)) {
        dialogs_.error(*error);
        return false;
    }
    // The same blank hex decides what counts as content and fills the hexes that are added.
    const hexcell blank = blank_hex(document_.tiles());
    if (margins_remove_content(map, margins, blank) &&
        !dialogs_.question(QStringLiteral("Some of the hexes to be removed hold ground, "
                                          "features, roads, zones or texts.\nRemove them?")))
        return false;
    // The resized map is built in full before the push, while `map` still refers to the document's
    // present map.
    document_.push(new MapReplaceCommand(document_, step, resized_map(map, margins, blank),
                                         margins.left, margins.top),
                   {});
    return true;
}

} // namespace qor
