// SPDX-License-Identifier: MIT
#pragma once

#include "edit/textscommand.h"
#include "edit/tool.h"
#include "model/textlayout.h"

#include <QPointF>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace qor {

/// The Text tool (key T). A press on the map where no text is places a new text there
/// and asks for its words (editRequested(); the window opens an editor in place); a
/// press on a text selects it (with Shift, adds it to the selection or takes it out),
/// a drag moves the selected texts, a double click edits the words, a drag of the round
/// handle beside a selected text (or a Ctrl+drag on it) turns it about its anchor, in
/// whole degrees (with Shift, in steps of 15). Escape gives up a drag, else clears the
/// selection. Every change is one step of the history; a drag moves the texts on the map
/// as it goes and is recorded when the button is let go.
///
/// A new text takes the style of the text last placed, edited or restyled (the tool's
/// style()), and an angle of 0.
class TextTool final : public Tool {
    Q_OBJECT
public:
    TextTool(MapDocument& document, ToolView& view);

    QString name() const override;
    void activate() override;
    void deactivate() override;
    void press(const ToolEvent& event) override;
    void move(const ToolEvent& event) override;
    void release(const ToolEvent& event) override;
    bool cancel() override;
    /// The selected texts framed, each with its turning handle.
    void paintOverlay(QPainter& painter) const override;

    // The selection.
    /// The selected texts: indices of the map's list, ascending.
    const std::vector<int>& selected() const { return selected_; }
    void setSelected(std::vector<int> indices);
    /// Removes the selected texts as one step; false when none is selected.
    bool removeSelected();

    // The style.
    /// The style a new text gets.
    const TextStyle& style() const { return style_; }
    void setStyle(const TextStyle& style) { style_ = style; }
    /// Changes every selected text with `change` as one step named `step`, and makes
    /// the style of the last of them the style of the next text. False when nothing
    /// changed.
    bool changeSelected(const QString& step, const std::function<void(MapText&)>& change);

    // Editing words (the window's editor asks and answers).
    /// The text being edited: its index, or nothing for a new text.
    struct Edit {
        std::optional<int> index;
        MapText text; ///< as it stands (a new one: the style, no words)
    };
    const std::optional<Edit>& editing() const { return edit_; }
    /// Starts editing text `index` (as a double click does).
    void editText(int index);
    /// Ends the edit with `words`: a new text with words is added, an edited one gets
    /// them (one step each); a text left without words is removed (a new one is never
    /// added).
    void finishEdit(const QString& words);
    /// Ends the edit without a change.
    void cancelEdit();

    /// The topmost text at map point `p`.
    std::optional<int> textAt(QPointF p) const;
    /// The layout of text `index` of the map.
    const TextLayout& layoutOf(int index) const;

    /// The turning handle of a text: this many view pixels past the end of its box.
    static constexpr double kHandleGap = 14;
    static constexpr double kHandleRadius = 5;

signals:
    /// A text is to be edited in place: `editing()` says which.
    void editRequested();
    /// The edit ended (finished or cancelled).
    void editEnded();
    /// The selected texts changed (another selection, or a selected text changed).
    void selectionChanged();

private:
    enum class Drag { None, Move, Turn };
    /// The handle of text `index`, in map pixels.
    QPointF handleOf(int index) const;
    std::optional<int> handleAt(QPointF map_point) const;
    void beginEdit(Edit edit);
    void endDrag(bool keep);
    void dropStaleSelection();
    void select(std::vector<int> indices);

    mutable TextLayoutCache layouts_;
    std::vector<int> selected_;
    TextStyle style_;
    std::optional<Edit> edit_;
    Drag drag_ = Drag::None;
    QPointF press_point_;
    std::vector<PlacedText> drag_before_; ///< the dragged texts as they were
    int turned_ = -1;                     ///< the text a turn drag turns
    double press_angle_ = 0;              ///< the pointer's angle about it at the press
};

} // namespace qor
