// SPDX-License-Identifier: MIT
#pragma once

#include "model/maptext.h"

#include <QFont>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QStringList>
#include <QTransform>

#include <vector>

namespace qor {

/// A text's lines laid out in its own frame: the origin at the anchor, x along the
/// words, y down, before the text is turned by its angle (text_frame()).
///
///            (x of a centred line: -width / 2)
///     +-----------------+ <- top: -height / 2, height = lines * line spacing - leading
///     |  Hill 112       |    line i's baseline: top + i * line spacing + ascent
///  ---|-------*---------|--- the anchor (*), in the middle of all the lines
///     |   Road to Caen  |
///     +-----------------+
///
/// The lines stand as QPainter::drawText(rect, alignment | Qt::AlignVCenter, words) sets
/// them in a rectangle whose edge (or middle, for a centred text) is at the anchor.
struct TextLayout {
    QFont font;
    QStringList lines;
    std::vector<QPointF> baselines; ///< where each line starts, on its baseline
    QRectF box;                     ///< every line's box together
    /// How far the halo reaches past the letters (0 without a halo).
    double halo_reach = 0;
    /// The map pixels the text may paint: its box with the halo, turned, as a rectangle.
    QRectF map_bounds;
    /// The letters' outlines, stroked for the halo: made by add_text_outline() (in the
    /// view), else empty.
    QPainterPath outline;
};

/// The halo's solid part reaches this share of the letter height past the letters (at
/// least a pixel); its faint part kHaloFaintReach times as far.
inline constexpr double kHaloShare = 1.0 / 8;
inline constexpr double kHaloFaintReach = 1.8;

/// How far the solid part of a text's halo reaches past its letters, in map pixels.
double halo_width(const TextStyle& style);

/// The font a text is written in: its family, pixel size, bold and italic, without
/// hinting, so that the letters keep their proportions at every scale, and with grey
/// (not sub-pixel) edges, the same on every picture.
QFont text_font(const TextStyle& style);

/// Lays out the text's lines (see TextLayout).
TextLayout layout_text(const MapText& text);

/// From the text's frame to map pixels: turned by the angle about the anchor.
QTransform text_frame(const MapText& text);

/// A square around the anchor that holds everything the text paints, found without
/// measuring it: every character taken as 3 letter heights wide (wider than the widest
/// letters of common fonts). For passing over texts far from a picture cheaply.
QRectF text_reach(const MapText& text);

/// Whether map point `p` lies on the text: in its lines' box, turned.
bool text_contains(const MapText& text, const TextLayout& layout, QPointF p);

/// The layouts of a map's texts, made when first asked for and kept while the text is
/// the same: the view, the tools and the status bar measure every text once.
class TextLayoutCache {
public:
    /// The layout of texts[i] (made again when that text changed since); the caller may
    /// add to it (the outline), which is kept with it.
    TextLayout& at(const std::vector<MapText>& texts, std::size_t i);
    /// The topmost text at map point `p` (the last drawn), if any.
    std::optional<std::size_t> textAt(const std::vector<MapText>& texts, QPointF p);
    /// Forgets every layout.
    void clear() { entries_.clear(); }

private:
    struct Entry {
        MapText text;
        TextLayout layout;
        bool made = false;
    };
    std::vector<Entry> entries_;
};

} // namespace qor
