// SPDX-License-Identifier: MIT
#include "edit/textscommand.h"

#include "edit/mapdocument.h"

#include <algorithm>

namespace qor {

namespace {

// Builds and applies undoable changes to the map's list of texts. A step holds the texts to take
// out and those to put in, both sorted by index, and undo and redo run the same apply() with the
// two lists swapped. The functions that remove or change texts copy the current ones with
// texts_at() and return null when nothing would change, which push_texts() accepts and answers
// with false. Indices are places in the list, so a step fits only the state of the list it was
// built for.
void sort_by_index(std::vector<PlacedText>& texts) {
    std::sort(texts.begin(), texts.end(),
              [](const PlacedText& a, const PlacedText& b) { return a.index < b.index; });
}

} // namespace

TextsCommand::TextsCommand(MapDocument& document, const QString& name,
                           std::vector<PlacedText> removed, std::vector<PlacedText> inserted,
                           bool done)
    : QUndoCommand(name), document_(document), removed_(std::move(removed)),
      inserted_(std::move(inserted)), skip_redo_(done) {
    sort_by_index(removed_);
    sort_by_index(inserted_);
}

std::vector<PlacedText> texts_at(const MapDocument& document, std::vector<int> indices) {
    const std::vector<MapText>& texts = document.map().texts();
    std::sort(indices.begin(), indices.end());
    // std::unique drops only neighbouring duplicates, so the sort has to come first.
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    std::vector<PlacedText> out;
    for (const int i : indices)
        if (i >= 0 && std::size_t(i) < texts.size())
            out.push_back({i, texts[std::size_t(i)]});
    return out;
}

void TextsCommand::apply(const std::vector<PlacedText>& out, const std::vector<PlacedText>& in) {
    std::vector<MapText>& texts = document_.mutableMap().texts();
    // Erased from the highest index down, so the lower ones stay valid. For 1 and 3, erasing 1
    // first would shift the text at 3 to 2.
    for (auto it = out.rbegin(); it != out.rend(); ++it)
        if (std::size_t(it->index) < texts.size())
            texts.erase(texts.begin() + it->index);
    // Inserted in ascending order, so each text lands on its final index: the ones before it are
    // already in place. An index past the end appends.
    for (const PlacedText& p : in)
        texts.insert(texts.begin() + std::min<std::size_t>(std::size_t(p.index), texts.size()),
                     p.text);
    document_.announceTexts();
}

void TextsCommand::undo() {
    apply(inserted_, removed_);
}

void TextsCommand::redo() {
    // The flag is used up by the first redo, so a redo after an undo applies the change as usual.
    if (skip_redo_) {
        skip_redo_ = false;
        return;
    }
    apply(removed_, inserted_);
}

std::unique_ptr<TextsCommand> add_text_command(MapDocument& document, const MapText& text) {
    const int at = int(document.map().texts().size());
    return std::make_unique<TextsCommand>(document, QStringLiteral("Add Text"),
                                          std::vector<PlacedText>{},
                                          std::vector<PlacedText>{{at, text}});
}

std::unique_ptr<TextsCommand> remove_texts_command(MapDocument& document,
                                                   std::vector<int> indices) {
    std::vector<PlacedText> removed = texts_at(document, std::move(indices));
    if (removed.empty())
        return nullptr;
    const QString name =
        removed.size() == 1 ? QStringLiteral("Delete Text") : QStringLiteral("Delete Texts");
    return std::make_unique<TextsCommand>(document, name, std::move(removed),
                                          std::vector<PlacedText>{});
}

std::unique_ptr<TextsCommand> change_texts_command(MapDocument& document, const QString& name,
                                                   const std::vector<PlacedText>& changed) {
    const std::vector<MapText>& texts = document.map().texts();
    std::vector<int> indices;
    std::vector<PlacedText> inserted;
    for (const PlacedText& p : changed) {
        // An index is recorded only once an entry for it differs from the map, so the first
        // differing entry wins.
        if (std::find(indices.begin(), indices.end(), p.index) != indices.end())
            continue; // each text once
        if (p.index < 0 || std::size_t(p.index) >= texts.size() ||
            texts[std::size_t(p.index)] == p.text)
            continue;
        indices.push_back(p.index);
        inserted.push_back(p);
    }
    if (indices.empty())
        return nullptr;
    // The two lists hold the same indices, perhaps in another order; the constructor sorts both,
    // so they line up again.
    return std::make_unique<TextsCommand>(document, name, texts_at(document, std::move(indices)),
                                          std::move(inserted));
}

std::unique_ptr<TextsCommand> done_texts_command(MapDocument& document, const QString& name,
                                                 std::vector<PlacedText> before,
                                                 std::vector<PlacedText> after) {
    auto step =
        std::make_unique<TextsCommand>(document, name, std::move(before), std::move(after), true);
    // A drag that ends where it began comes out here and adds no step to the history.
    if (step->changesNothing())
        return nullptr;
    return step;
}

bool push_texts(MapDocument& document, std::unique_ptr<TextsCommand> step) {
    if (!step)
        return false;
    // The document takes over ownership of the step.
    document.push(step.release(), {});
    return true;
}

} // namespace qor
