// SPDX-License-Identifier: MIT
#pragma once

#include "artkit.h"
#include "catalogue.h"

#include <QImage>

#include <vector>

namespace art {

inline constexpr int kIconW = 65;
inline constexpr int kIconH = 57;
inline constexpr int kToolbarSize = 16;

/// A 65 by 57 preview (times `scale`): the ground hex with the given layers on top, on a
/// light card. The ground and layers are drawn at the same scale.
QImage icon_of(const QImage& ground, const std::vector<const Tile*>& layers = {}, int scale = 1);

/// The 16 by 16 tool bar picture (times `scale`) made from an icon: the middle of its hex
/// scaled down, or with `whole_hex` the whole hex (for grounds and zones, whose edges
/// tell them apart).
QImage toolbar_of(const QImage& icon, bool whole_hex = false, int scale = 1);

/// The preview of a hexside set: a clear hex with the set's picture across its middle
/// from corner to corner, its lower side (for a set that has one) below.
QImage hexside_icon(Hexside kind, bool has_low, int scale = 1);

/// Marks an icon as a zone: a dashed line just inside the hex outline.
void mark_zone(QImage& icon, const QColor& colour, int scale = 1);

/// The fixed previews of the raise, lower, clear and level tag tools.
QImage raise_icon(int scale = 1);
QImage lower_icon(int scale = 1);
QImage clear_icon(int scale = 1);
QImage tags_icon(int scale = 1);

} // namespace art
