// SPDX-License-Identifier: MIT
#pragma once

#include <QIcon>
#include <QImage>
#include <QString>

#include <vector>

namespace qor {

/// The program's desktop id: the name of its desktop entry, its icon, its AppStream
/// component and its file type package.
inline constexpr char kDesktopId[] = "io.github.skarnhold.MapEditor";

/// The sizes of the icon's pictures that are installed beside the scalable one.
const std::vector<int>& app_icon_sizes();

/// The program's icon, a flat-topped hex of grass with a hill, woods and a river, drawn
/// `size` pixels square. Small sizes leave out details that would only blur.
QImage app_icon_image(int size);

/// The same icon as an SVG document, 256 units square.
QString app_icon_svg();

/// The icon at every installed size, for the window.
QIcon app_icon();

} // namespace qor
