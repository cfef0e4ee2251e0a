// SPDX-License-Identifier: MIT
#include "edit/blockedits.h"

#include "edit/mapdocument.h"
#include "model/newmap.h"

namespace qor {

namespace {

/// Records `change` over `touched` and the edges of its hexes as a new step; null when
/// it changed nothing.
std::unique_ptr<HexEditCommand> recorded(MapDocument& document, const QString& text,
                                         const std::vector<HexCoord>& touched,
                                         const std::function<void()>& change) {
    // The change runs while it is being recorded, so the map is already edited when the command is
    // returned, and callers' lambdas may safely capture locals by reference.
    auto command = std::make_unique<HexEditCommand>(document, text, false);
    command->recordWithEdges(touched, change);
    if (command->changesNothing())
        return nullptr;
    return command;
}

} // namespace

QString transform_step_name(BlockTransform t) {
    switch (t) {
    case BlockTransform::Rotate180:
        return QStringLiteral("Rotate 180°");
    case BlockTransform::MirrorLeftRight:
        return QStringLiteral("Mirror Left-Right");
    case BlockTransform::MirrorTopBottom:
        return QStringLiteral("Mirror Top-Bottom");
    }
    // Reached only by a value outside the enum. Without a default case, compilers can warn when a
    // new transform has no name here.
    return {};
}

std::unique_ptr<HexEditCommand> paste_command(MapDocument& document, const HexBlock& block,
                                              HexCoord top_left) {
    // Null here means the block cannot go there; further down it means that pasting changed
    // nothing.
    if (block.empty() || !paste_fits_parity(block, top_left))
        return nullptr;
    return recorded(document, QString::fromLatin1(kPasteStep),
                    paste_footprint(document.map(), block, top_left),
                    [&] { paste_block(document.mutableMap(), block, top_left); });
}

std::unique_ptr<HexEditCommand> clear_command(MapDocument& document, const HexSelection& selection,
                                              const QString& text) {
    const hexcell blank = blank_hex(document.tiles());
    // The footprint is taken from the map before anything is cleared.
    return recorded(document, text, clear_footprint(document.map(), selection),
                    [&] { clear_hexes(document.mutableMap(), selection, blank); });
}

// Makes the same checks as turned_in_place() without building the turned block. Even when it is
// true, transform_command() may return null, if the turn changes nothing.
bool can_transform(const HexMap& map, const HexSelection& selection, BlockTransform t) {
    const QRect b = selection.bounds();
    if (b.isEmpty())
        return false;
    return transform_place(map.map_width(), copy_block(map, selection), t,
                           HexCoord{b.left(), b.top()})
        .has_value();
}

// Copies the selected hexes and finds where the turned block goes, starting from the top left of
// the selection's bounds. Empty when nothing is selected or no place is found.
std::optional<TurnedBlock> turned_in_place(const HexMap& map, const HexSelection& selection,
                                           BlockTransform t) {
    const QRect b = selection.bounds();
    if (b.isEmpty())
        return std::nullopt;
    const HexBlock block = copy_block(map, selection);
    const std::optional<HexCoord> place =
        transform_place(map.map_width(), block, t, HexCoord{b.left(), b.top()});
    if (!place)
        return std::nullopt;
    return TurnedBlock{transformed(block, t), *place};
}

// Null has two meanings: without a place for the turn the selection stays as it was, but when no
// hex changed the selection has still moved.
std::unique_ptr<HexEditCommand> transform_command(MapDocument& document, HexSelection& selection,
                                                  BlockTransform t) {
    const HexMap& map = document.map();
    const std::optional<TurnedBlock> turn = turned_in_place(map, selection, t);
    if (!turn)
        return nullptr;
    const HexBlock& turned = turn->block;
    const HexCoord place = turn->place;
    // Both the hexes left and those landed on are recorded, since the turned block may cover hexes
    // outside the selection, and undo could not restore those otherwise.
    std::vector<HexCoord> touched = clear_footprint(map, selection);
    const std::vector<HexCoord> landing = paste_footprint(map, turned, place);
    touched.insert(touched.end(), landing.begin(), landing.end());
    const hexcell blank = blank_hex(document.tiles());
    // Clearing comes first, as it would otherwise wipe pasted hexes where the two areas overlap.
    // The block was copied beforehand, so nothing is lost. The selection may be replaced only
    // after this has run, because the clearing reads it.
    auto command = recorded(document, transform_step_name(t), touched, [&] {
        clear_hexes(document.mutableMap(), selection, blank);
        paste_block(document.mutableMap(), turned, place);
    });
    // A turn that changed no byte (a symmetric block) still moves the selection.
    selection = selection_of(turned, place, map.map_width(), map.map_height());
    return command;
}

} // namespace qor
