// SPDX-License-Identifier: MIT
#pragma once

#include "model/maptext.h"

#include <QString>
#include <QUndoCommand>

#include <memory>
#include <vector>

namespace qor {

class MapDocument;

/// A text and its place in the map's list of texts.
struct PlacedText {
    int index = 0;
    MapText text;
    friend bool operator==(const PlacedText&, const PlacedText&) = default;
};

/// One undoable change of the map's texts: the texts it takes out of the list and the
/// texts it puts in. A text changed in place is taken out and put in at the same index.
/// Redo takes out `removed` (indices in the list before, ascending) and then puts in
/// `inserted` (indices in the list after, ascending); undo does the opposite. Each time
/// the document announces the texts.
class TextsCommand final : public QUndoCommand {
public:
    /// A step named `name` that takes out `removed` (the texts at those indices of the
    /// list before the step) and puts in `inserted`. With `done`, the change is already
    /// on the map (a drag moved the text live): the first redo, on push, does nothing.
    TextsCommand(MapDocument& document, const QString& name, std::vector<PlacedText> removed,
                 std::vector<PlacedText> inserted, bool done = false);

    const std::vector<PlacedText>& removed() const { return removed_; }
    const std::vector<PlacedText>& inserted() const { return inserted_; }
    /// True when the step puts back exactly what it takes out.
    bool changesNothing() const { return removed_ == inserted_; }

    void undo() override;
    void redo() override;

private:
    void apply(const std::vector<PlacedText>& out, const std::vector<PlacedText>& in);

    MapDocument& document_;
    std::vector<PlacedText> removed_;
    std::vector<PlacedText> inserted_;
    bool skip_redo_;
};

// Steps for the Text tool and the style panel; each is null when it would change nothing.

/// Adds `text` on top of the others ("Add Text").
std::unique_ptr<TextsCommand> add_text_command(MapDocument& document, const MapText& text);
/// Removes the texts at `indices` ("Delete Texts", "Delete Text" for one).
std::unique_ptr<TextsCommand> remove_texts_command(MapDocument& document, std::vector<int> indices);
/// Gives the texts at the indices new values in place (a move, a turn, new words, a
/// style): step `name`.
std::unique_ptr<TextsCommand> change_texts_command(MapDocument& document, const QString& name,
                                                   const std::vector<PlacedText>& changed);

/// The texts at `indices` of the document's list, in ascending order, each index once;
/// indices off the list are left out.
std::vector<PlacedText> texts_at(const MapDocument& document, std::vector<int> indices);

/// A step already done on the map (a drag): the texts were `before` and are `after` now,
/// at the same indices.
std::unique_ptr<TextsCommand> done_texts_command(MapDocument& document, const QString& name,
                                                 std::vector<PlacedText> before,
                                                 std::vector<PlacedText> after);

/// Pushes a text step: the document announces the texts and the step goes onto the
/// history. False, with nothing pushed, for no step.
bool push_texts(MapDocument& document, std::unique_ptr<TextsCommand> step);

} // namespace qor
