// SPDX-License-Identifier: MIT
#pragma once

#include "edit/hexblock.h"
#include "edit/hexeditcommand.h"
#include "edit/hexselection.h"

#include <QString>

#include <memory>

namespace qor {

/// Names of the undo steps of the block operations.
inline constexpr char kPasteStep[] = "Paste";
inline constexpr char kDeleteStep[] = "Delete";
inline constexpr char kCutStep[] = "Cut";

/// The undo step name of a turn: "Rotate 180°", "Mirror Left-Right", "Mirror Top-Bottom".
QString transform_step_name(BlockTransform t);

// Each function below makes its change on the live map and returns it as one undo step
// (already done: pushing it runs no change), or null when it would change nothing or is
// refused. Pushing it (push_edit()) draws the hexes it changed.

/// Pastes the block with its cell 0, 0 at top_left (see paste_block); null when the
/// column parity does not fit there.
std::unique_ptr<HexEditCommand> paste_command(MapDocument& document, const HexBlock& block,
                                              HexCoord top_left);

/// Makes the selected hexes blank hexes of the tileset (see clear_hexes). `text` names
/// the step: kDeleteStep, or kCutStep after the hexes were copied.
std::unique_ptr<HexEditCommand>
clear_command(MapDocument& document, const HexSelection& selection,
              const QString& text = QString::fromLatin1(kDeleteStep));

/// Turns the selected hexes in place: they are lifted out (links out of the selection
/// cut on both sides), the hexes left behind become blank, and the turned block goes
/// back at the selection's top-left corner, or one column beside it where the turn
/// changes the parity of its first column (see transform_place). The selection moves
/// with the hexes. Null, with nothing changed, when the turned block fits nowhere.
std::unique_ptr<HexEditCommand> transform_command(MapDocument& document, HexSelection& selection,
                                                  BlockTransform t);

/// The selected hexes lifted and turned by t, and the top-left hex they go back to.
struct TurnedBlock {
    HexBlock block;
    HexCoord place;
};
/// The turn in place that transform_command() makes; nothing for an empty selection or a
/// turned block that fits nowhere.
std::optional<TurnedBlock> turned_in_place(const HexMap& map, const HexSelection& selection,
                                           BlockTransform t);

/// Whether transform_command can turn this selection by t.
bool can_transform(const HexMap& map, const HexSelection& selection, BlockTransform t);

} // namespace qor
