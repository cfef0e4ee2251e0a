// SPDX-License-Identifier: MIT
#pragma once

#include <QScrollBar>

namespace qor {

/// The map view's scroll bars: they keep the 16-pixel band the window has always given
/// them, whatever the style's own thickness.
class BandScrollBar final : public QScrollBar {
public:
    static constexpr int kBand = 16;
    BandScrollBar(Qt::Orientation orientation, const char* name);
    QSize sizeHint() const override;
};

} // namespace qor
