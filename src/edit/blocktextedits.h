// SPDX-License-Identifier: MIT
#pragma once

#include "edit/hexblock.h"
#include "edit/hexeditcommand.h"
#include "edit/hexselection.h"
#include "edit/textscommand.h"

#include <QString>

#include <memory>

namespace qor {

class MapDocument;

// The texts' part of the block operations. Hexes that a paste, a delete or a turn
// replaces lose the texts over them, and the texts of the block come with its hexes.
// Each function returns its step (not yet done: pushing it does it), or null when no
// text changes.

/// Pasting `block` at top_left: the texts over the hexes it lands on go, the block's
/// texts are put on top of the others.
std::unique_ptr<TextsCommand> paste_texts_command(MapDocument& document, const HexBlock& block,
                                                  HexCoord top_left, const QString& name);

/// Deleting (or cutting) the selected hexes: the texts over them go.
std::unique_ptr<TextsCommand>
clear_texts_command(MapDocument& document, const HexSelection& selection, const QString& name);

/// Turning the selected hexes in place by t (see transform_command()): the texts over
/// them are lifted and put back turned with their hexes; those over the hexes the turned
/// block lands on go.
std::unique_ptr<TextsCommand>
transform_texts_command(MapDocument& document, const HexSelection& selection, BlockTransform t);

/// Pushes a block operation as one step of the history: its hexes' part and its texts'
/// part, either of which may be null. False when both are.
bool push_block_step(MapDocument& document, std::unique_ptr<HexEditCommand> hexes,
                     std::unique_ptr<TextsCommand> texts);

} // namespace qor
