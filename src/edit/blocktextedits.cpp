// SPDX-License-Identifier: MIT
#include "edit/blocktextedits.h"

#include "edit/blockedits.h"
#include "edit/mapdocument.h"

namespace qor {

namespace {

/// The indices of the map's texts whose anchors lie over `hexes`.
std::vector<int> texts_over(const HexMap& map, const HexSelection& hexes) {
    std::vector<int> out;
    for (std::size_t i = 0; i < map.texts().size(); ++i)
        if (text_over_selection(map, hexes, map.texts()[i]))
            out.push_back(int(i));
    return out;
}

/// A step that takes out the texts at `gone` and puts `added` on top; null when it does
/// neither.
std::unique_ptr<TextsCommand> replacing(MapDocument& document, const QString& name,
                                        std::vector<int> gone, const std::vector<MapText>& added) {
    // The texts are copied out with their places here, before anything changes, so the step can
    // put them back on undo.
    std::vector<PlacedText> removed = texts_at(document, std::move(gone));
    if (removed.empty() && added.empty())
        return nullptr;
    // New texts are numbered from the count left once the removed ones are out. With 10 texts on
    // the map, 3 removed and 2 added, they get places 7 and 8, above the 7 that stay.
    int at = int(document.map().texts().size() - removed.size());
    std::vector<PlacedText> inserted;
    for (const MapText& text : added)
        inserted.push_back({at++, text});
    return std::make_unique<TextsCommand>(document, name, std::move(removed), std::move(inserted));
}

} // namespace

std::unique_ptr<TextsCommand> paste_texts_command(MapDocument& document, const HexBlock& block,
                                                  HexCoord top_left, const QString& name) {
    const HexMap& map = document.map();
    // This is the same test paste_block() makes, so a paste that is refused for the hexes leaves
    // the texts alone too.
    if (block.empty() || !paste_fits_parity(block, top_left))
        return nullptr;
    // Only cells that hold a hex are in the landing area, so texts under the gaps of an irregular
    // block stay.
    const HexSelection landing = selection_of(block, top_left, map.map_width(), map.map_height());
    return replacing(document, name, texts_over(map, landing),
                     placed_block_texts(map, block, top_left));
}

std::unique_ptr<TextsCommand>
clear_texts_command(MapDocument& document, const HexSelection& selection, const QString& name) {
    return replacing(document, name, texts_over(document.map(), selection), {});
}

std::unique_ptr<TextsCommand>
transform_texts_command(MapDocument& document, const HexSelection& selection, BlockTransform t) {
    const HexMap& map = document.map();
    // The turn is worked out from the live map and the selection as they stand.
    // transform_command() changes both, so this must be called before it.
    const std::optional<TurnedBlock> turn = turned_in_place(map, selection, t);
    if (!turn)
        return nullptr;
    // Texts go from two places: the selected hexes, whose texts are lifted, and the hexes the
    // block lands on. The two areas differ when parity moves the block one column aside. Lifted
    // texts return through the block's own list.
    HexSelection touched = selection;
    const HexSelection landing =
        selection_of(turn->block, turn->place, map.map_width(), map.map_height());
    for (const HexCoord& h : landing.hexes())
        touched.set(h, true);
    return replacing(document, transform_step_name(t), texts_over(map, touched),
                     placed_block_texts(map, turn->block, turn->place));
}

bool push_block_step(MapDocument& document, std::unique_ptr<HexEditCommand> hexes,
                     std::unique_ptr<TextsCommand> texts) {
    // A macro is needed only for two parts; a single one is pushed by itself and keeps its own
    // name.
    if (!texts)
        return push_edit(document, std::move(hexes));
    if (!hexes)
        return push_texts(document, std::move(texts));
    QUndoStack& history = document.undoStack();
    // The name is read before the next line moves `hexes` away. Both pushes must lie between
    // beginMacro() and endMacro() for a single undo to take back hexes and texts together.
    history.beginMacro(hexes->text());
    push_edit(document, std::move(hexes));
    push_texts(document, std::move(texts));
    history.endMacro();
    return true;
}

} // namespace qor
