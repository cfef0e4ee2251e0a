// SPDX-License-Identifier: MIT
#pragma once

#include "artkit.h"

#include <QImage>

#include <vector>

namespace art {

inline constexpr int kIconW = 65;
inline constexpr int kIconH = 57;
inline constexpr int kToolbarSize = 16;

/// A 65 by 57 preview: the ground hex with the given layers on top, on a light card.
QImage icon_of(const QImage& ground, const std::vector<const Tile*>& layers = {});

/// The 16 by 16 tool bar picture made from an icon: its middle, scaled down.
QImage toolbar_of(const QImage& icon);

/// The fixed previews of the raise, lower, clear and level tag tools.
QImage raise_icon();
QImage lower_icon();
QImage clear_icon();
QImage tags_icon();

} // namespace art
