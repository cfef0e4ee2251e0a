// SPDX-License-Identifier: MIT
#include "edit/blockedits.h"

#include "model/newmap.h"

namespace qor {

namespace {

/// Records `change` over `touched` as a new step; null when it changed nothing.
std::unique_ptr<HexEditCommand> recorded(QORvars& s, const QString& text,
                                         HexEditCommand::Redraw redraw,
                                         const std::vector<HexCoord>& touched,
                                         const std::function<void()>& change) {
    auto command = std::make_unique<HexEditCommand>(s, text, std::move(redraw), false);
    command->record(touched, change);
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
    return {};
}

std::unique_ptr<HexEditCommand> paste_command(QORvars& s, const HexBlock& block, HexCoord top_left,
                                              HexEditCommand::Redraw redraw) {
    if (block.empty() || !paste_fits_parity(block, top_left))
        return nullptr;
    return recorded(s, QString::fromLatin1(kPasteStep), std::move(redraw),
                    paste_footprint(s.hexmap, block, top_left),
                    [&] { paste_block(s.hexmap, block, top_left); });
}

std::unique_ptr<HexEditCommand> clear_command(QORvars& s, const HexSelection& selection,
                                              HexEditCommand::Redraw redraw, const QString& text) {
    const hexcell blank = blank_hex(s.tiles);
    return recorded(s, text, std::move(redraw), clear_footprint(s.hexmap, selection),
                    [&] { clear_hexes(s.hexmap, selection, blank); });
}

bool can_transform(const QORvars& s, const HexSelection& selection, BlockTransform t) {
    const QRect b = selection.bounds();
    if (b.isEmpty())
        return false;
    return transform_place(s.map_width(), copy_block(s.hexmap, selection), t,
                           HexCoord{b.left(), b.top()})
        .has_value();
}

std::unique_ptr<HexEditCommand> transform_command(QORvars& s, HexSelection& selection,
                                                  BlockTransform t, HexEditCommand::Redraw redraw) {
    const QRect b = selection.bounds();
    if (b.isEmpty())
        return nullptr;
    const HexBlock block = copy_block(s.hexmap, selection);
    const std::optional<HexCoord> place =
        transform_place(s.map_width(), block, t, HexCoord{b.left(), b.top()});
    if (!place)
        return nullptr;
    const HexBlock turned = transformed(block, t);
    std::vector<HexCoord> touched = clear_footprint(s.hexmap, selection);
    const std::vector<HexCoord> landing = paste_footprint(s.hexmap, turned, *place);
    touched.insert(touched.end(), landing.begin(), landing.end());
    const hexcell blank = blank_hex(s.tiles);
    auto command = recorded(s, transform_step_name(t), std::move(redraw), touched, [&] {
        clear_hexes(s.hexmap, selection, blank);
        paste_block(s.hexmap, turned, *place);
    });
    // A turn that changed no byte (a symmetric block) still moves the selection.
    selection = selection_of(turned, *place, s.map_width(), s.map_height());
    return command;
}

} // namespace qor
