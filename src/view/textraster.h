// SPDX-License-Identifier: MIT
#pragma once

#include "model/maptext.h"

#include <QImage>
#include <QPoint>
#include <QRect>

#include <vector>

namespace qor {

/// The texts of a map drawn over pictures of it composed in bands (an export), so that
/// every band gets exactly the pixels the whole picture would have there.
///
/// A band cannot simply draw the texts with its own offset: QPainter turns and places
/// the letters in floating point, and the same letter placed 1000 pixels further up may
/// round a coverage value the other way. So each text is drawn in its own frame, which
/// depends only on the text and the scale: a grid of square tiles from the whole pixel
/// at the top-left of its bounds. A band draws the tiles that meet it, each with the
/// same painter transform whichever band asks, and lays them over its pixels in
/// integers, which is exact pixel by pixel. The letters are filled outlines
/// (TextLetters::Outlines): drawn as glyphs they would depend on what the glyph cache
/// held from earlier texts.
///
/// Made once on one thread for an export (it measures every text there); draw() may
/// then run on several threads at once.
class TextRaster {
public:
    /// The texts of a picture `scale` times the map's size.
    TextRaster(const std::vector<MapText>& texts, int scale);

    bool empty() const { return items_.empty(); }
    /// Draws the texts over `band`, whose pixel (0, 0) is picture pixel `origin`.
    void draw(QImage& band, QPoint origin) const;

    /// The tiles' side, in picture pixels.
    static constexpr int kTile = 256;

private:
    struct Item {
        const MapText* text;
        QRect bounds; ///< picture pixels the text may paint
    };
    std::vector<Item> items_;
    int scale_;
};

} // namespace qor
