// SPDX-License-Identifier: MIT
#include "view/textoverlay.h"

#include "view/textpainter.h"

#include <QPainter>

namespace qor {

void TextOverlay::paint(QPainter& painter, const std::vector<MapText>& texts,
                        const QTransform& map_to_view, const QRectF& visible) {
    if (texts.empty())
        return;
    painter.save();
    painter.setTransform(map_to_view);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (hidden_ && std::size_t(*hidden_) == i)
            continue;
        TextLayout& layout = layouts_.at(texts, i);
        if (!layout.map_bounds.intersects(visible))
            continue;
        add_text_outline(layout);
        paint_map_text(painter, texts[i], layout);
    }
    painter.restore();
}

} // namespace qor
