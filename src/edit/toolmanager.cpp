// SPDX-License-Identifier: MIT
#include "edit/toolmanager.h"

#include "edit/mapdocument.h"
#include "edit/picktool.h"
#include "edit/toolview.h"

namespace qor {

// Routes mouse events, Escape and overlay drawing to one current tool and switches between the
// tools. The manager owns them through tools_; the typed pointers filled here refer to the same
// objects and are compared with current_ to tell which one is active. Every later change of tool
// passes through setCurrent(), whether it comes from choose(), an Alt press, startPaste() or a
// finished paste. While the paste preview is current, before_paste_ holds the tool beneath it, and
// choice() and toolName() answer for that tool through underPaste().
ToolManager::ToolManager(MapDocument& document, ToolView& view) : document_(document), view_(view) {
    paint_ = static_cast<PaintTool*>(&add(std::make_unique<PaintTool>(document, view)));
    select_ = static_cast<SelectTool*>(&add(std::make_unique<SelectTool>(document, view)));
    paste_ = static_cast<PasteTool*>(&add(std::make_unique<PasteTool>(document, view)));
    hexsides_ = static_cast<HexsideTool*>(&add(std::make_unique<HexsideTool>(document, view)));
    text_ = static_cast<TextTool*>(&add(std::make_unique<TextTool>(document, view)));
    sight_ = static_cast<SightTool*>(&add(std::make_unique<SightTool>(document, view)));
    current_ = paint_;
    connect(paste_, &PasteTool::finished, this, [this] {
        // A finish that arrives when another tool is already current must not switch tools.
        if (current_ == paste_)
            setCurrent(before_paste_ ? before_paste_ : paint_);
    });
    // A map replaced as a whole ends the preview; any change of size ends what a tool
    // was in the middle of (a stroke, a drag), which addressed hexes of the old map.
    connect(&document, &MapDocument::mapReplaced, this, [this] {
        paste_->cancel();
        restart();
    });
    connect(&document, &MapDocument::mapResized, this, [this] {
        // A paste preview stays as it is through a resize; restart() would deactivate it.
        if (current_ != paste_)
            restart();
    });
}

ToolManager::~ToolManager() = default;

// The reference is taken before the pointer is moved into tools_, which leaves `tool` null. The
// object itself stays put when the vector grows, so the lambdas may keep the reference.
Tool& ToolManager::add(std::unique_ptr<Tool> tool) {
    Tool& added = *tool;
    connect(&added, &Tool::changed, this, [this, &added] {
        // The tool under a paste preview counts too, since choice() and toolName() still report
        // it. Pointer text below is passed on from current_ alone, because pointerText() asks only
        // that one.
        if (&added == current_ || &added == before_paste_)
            emit toolChanged();
    });
    connect(&added, &Tool::notice, this, &ToolManager::notice);
    connect(&added, &Tool::pointerTextChanged, this, [this, &added] {
        if (&added == current_)
            emit pointerTextChanged();
    });
    tools_.push_back(std::move(tool));
    return added;
}

void ToolManager::setCurrent(Tool* tool) {
    if (!tool || tool == current_)
        return;
    current_->deactivate();
    // The early return above ensures that current_ is not the preview here, so before_paste_ can
    // never point to the paste tool itself. It is set before the signals go out, because their
    // receivers may call choice().
    if (tool == paste_)
        before_paste_ = current_;
    else
        before_paste_ = nullptr;
    current_ = tool;
    current_->activate();
    view_.updateOverlay();
    emit toolChanged();
    emit pointerTextChanged();
}

// Makes the current tool drop its state without a change of tool: before_paste_ is kept and
// toolChanged() is not emitted here.
void ToolManager::restart() {
    current_->deactivate();
    current_->activate();
}

ToolChoice ToolManager::choice() const {
    if (underPaste() == select_)
        return {SelectHexes, 0};
    if (underPaste() == hexsides_)
        return {HexsideFromMenu, hexsides_->set()};
    if (underPaste() == text_)
        return {PlaceText, 0};
    if (underPaste() == sight_)
        return {LineOfSight, 0};
    return paint_->choice();
}

void ToolManager::choose(ToolChoice choice) {
    if (choice.tool_mode == SelectHexes) {
        setCurrent(select_);
        return;
    }
    if (choice.tool_mode == HexsideFromMenu) {
        // The set goes in before the switch, so whoever hears toolChanged() already reads the new
        // set from choice(). The painting tool below follows the same order.
        hexsides_->setSet(choice.tool_index);
        setCurrent(hexsides_);
        return;
    }
    if (choice.tool_mode == PlaceText) {
        setCurrent(text_);
        return;
    }
    if (choice.tool_mode == LineOfSight) {
        setCurrent(sight_);
        return;
    }
    paint_->setChoice(choice);
    setCurrent(paint_);
}

QString ToolManager::toolName() const {
    return underPaste()->name();
}

// With a preview already shown, setCurrent() does nothing, so before_paste_ keeps the original
// tool and only the block is new.
void ToolManager::startPaste(HexBlock block) {
    setCurrent(paste_);
    paste_->start(std::move(block));
}

void ToolManager::press(const ToolEvent& event) {
    // The second press of a double click is the Text tool's alone (it edits the words).
    if (event.double_click && current_ != text_)
        return;
    emit notice(QString());
    // Alt picks a tool from the map, with any tool but the paste preview.
    if (current_ != paste_ && event.modifiers.testFlag(Qt::AltModifier)) {
        if (current_ == hexsides_) {
            if (const std::optional<std::uint8_t> set = hexsides_->setAt(event.map_point)) {
                const ToolChoice picked{HexsideFromMenu, *set};
                choose(picked);
                // The local `picked` hides the signal of that name, hence `this->`. The signal
                // follows choose(), so its receivers find the picked tool current.
                emit this->picked(picked);
            }
            return;
        }
        const std::optional<MouseButton> button = hex_button(event.button);
        if (!button || !event.hex || choice().tool_mode == 0)
            return;
        if (const std::optional<ToolChoice> picked =
                pick_tool(document_.map(), document_.tiles(), *event.hex, *button)) {
            choose(*picked);
            emit this->picked(*picked);
        }
        return;
    }
    current_->press(event);
}

void ToolManager::move(const ToolEvent& event) {
    current_->move(event);
}

void ToolManager::release(const ToolEvent& event) {
    current_->release(event);
}

void ToolManager::escape() {
    // One Escape does one thing: a tool that gave something up leaves the selection and the road
    // line for the next.
    if (current_->cancel())
        return;
    if (!document_.selection().empty()) {
        document_.clearSelection();
        return;
    }
    document_.endRoadLine();
}

void ToolManager::leave() {
    current_->leave();
}

QString ToolManager::pointerText() const {
    return current_->pointerText();
}

void ToolManager::paintOverlay(QPainter& painter) const {
    if (current_ == paste_ && before_paste_)
        before_paste_->paintOverlay(painter);
    current_->paintOverlay(painter);
}

} // namespace qor
