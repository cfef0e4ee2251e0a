// SPDX-License-Identifier: MIT
#include "view/textlayer.h"
#include "view/textlayerinternal.h"

#include "model/hexcell.h"
#include "tileset/tilesetrecords.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QHash>
#include <QPainter>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace qor {

namespace {

/// Labels are drawn at 1 to this many times the size.
constexpr int kMaxLabelScale = 4;
static_assert(kHexPictureWidth * kMaxLabelScale * kHexPictureHeight * kMaxLabelScale <= 65536);

/// The letter pixels of one text, as offsets y * width + x inside the hex picture
/// (59 by 51 pixels times the scale).
using LetterShape = std::vector<std::uint16_t>;

/// Texts whose shapes are kept; a 1920 by 1080 view holds about 2500 of them (number
/// and tag, each with its shadow). A shape takes a few hundred bytes.
constexpr qsizetype kCachedShapes = 8192;

/// `font` at `scale` times its pixel size.
QFont scaled_font(const QFont& font, int scale);

} // namespace

LetterShape draw_fitted_letters(const QString& text, const QFont& fitted, QPointF at,
                                QSize canvas) {
    QImage image(canvas, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QFont crisp = fitted;
        crisp.setStyleStrategy(QFont::StyleStrategy(crisp.styleStrategy() | QFont::NoAntialias));
        QPainter painter(&image);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter.setFont(crisp);
        painter.setPen(QColor(Qt::black));
        // The point is the top-left of the text box; drawText wants the baseline.
        painter.drawText(QPointF(at.x(), at.y() + painter.fontMetrics().ascent()), text);
    }
    constexpr QRgb kWhite = 0xffffffffu;
    static const std::vector<QRgb> white_row(std::size_t(kHexPictureWidth * kMaxLabelScale * 2),
                                             kWhite);
    const int width = image.width();
    const bool skip_white_rows = std::size_t(width) <= white_row.size();
    LetterShape letters;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        // Most rows hold no letter at all.
        if (skip_white_rows && std::memcmp(row, white_row.data(), std::size_t(width) * 4) == 0)
            continue;
        for (int x = 0; x < width; ++x)
            // Most of the picture is untouched white; snap the rest to letter or background.
            if (row[x] != kWhite && qGray(row[x]) < 128)
                letters.push_back(std::uint16_t(y * width + x));
    }
    return letters;
}

LetterShape draw_letters(const QString& text, const QFont& font, QPoint point, QSize room,
                         int scale) {
    return draw_fitted_letters(text, fit_label_font(scaled_font(font, scale), text, room * scale),
                               point * scale, QSize(kHexPictureWidth, kHexPictureHeight) * scale);
}

namespace {

/// Which text a shape shows: the text, its place and the font (by number, see font_id).
struct ShapeKey {
    QString text;
    int x = 0;
    int y = 0;
    int room_width = 0;
    int room_height = 0;
    int font = 0;
    int scale = 1;
    friend bool operator==(const ShapeKey&, const ShapeKey&) = default;
};

size_t qHash(const ShapeKey& key, size_t seed = 0) {
    return qHashMulti(seed, key.text, key.x, key.y, key.room_width, key.room_height, key.font,
                      key.scale);
}

/// A number for `font`, the same for equal fonts within a thread; cheaper to compare
/// than the font's key, which is built anew on every call.
int font_id(const QFont& font) {
    thread_local std::vector<QFont> fonts;
    thread_local int last = -1;
    if (last >= 0 && fonts[std::size_t(last)] == font)
        return last;
    const auto found = std::find(fonts.begin(), fonts.end(), font);
    last = int(found - fonts.begin());
    if (found == fonts.end())
        fonts.push_back(font);
    return last;
}

/// The shape of a text, from the per-thread cache when it was drawn lately.
const LetterShape& letter_shape(const QString& text, const QFont& font, QPoint point, QSize room,
                                int scale) {
    thread_local QHash<ShapeKey, LetterShape> shapes;
    ShapeKey key{text, point.x(), point.y(), room.width(), room.height(), font_id(font), scale};
    if (const auto found = shapes.constFind(key); found != shapes.cend())
        return *found;
    if (shapes.size() >= kCachedShapes)
        shapes.clear();
    return *shapes.insert(std::move(key), draw_letters(text, font, point, room, scale));
}

/// The shape paint_text lays: at scale 1 built from glyph shapes where that gives the
/// same pixels, else the whole text's, drawn or kept.
const LetterShape& painted_shape(const QString& text, const QFont& font, QPoint point, QSize room,
                                 int scale) {
    thread_local LetterShape composed;
    if (scale == 1 && compose_label_letters(text, font, point, room, composed))
        return composed;
    return letter_shape(text, font, point, room, scale);
}

/// The font's size in pixels, from its point size where it was given in points.
int pixel_size(const QFont& font) {
    if (font.pixelSize() > 0)
        return font.pixelSize();
    return std::max(1, QFontInfo(font).pixelSize());
}

QFont scaled_font(const QFont& font, int scale) {
    if (scale == 1)
        return font;
    QFont larger = font;
    larger.setPixelSize(pixel_size(font) * scale);
    return larger;
}

bool fits(const QFont& font, const QString& text, QSize room) {
    const QFontMetrics metrics(font);
    return metrics.horizontalAdvance(text) <= room.width() && metrics.ascent() <= room.height();
}

} // namespace

QFont fit_label_font(const QFont& font, const QString& text, QSize room) {
    if (fits(font, text, room))
        return font;
    // Step down a pixel at a time: labels are short, and sizes near the room's are few.
    QFont smaller = font;
    for (int size = pixel_size(font) - 1; size > 1; --size) {
        smaller.setPixelSize(size);
        if (fits(smaller, text, room))
            return smaller;
    }
    smaller.setPixelSize(1);
    return smaller;
}

void paint_text(QImage& target, QPoint place, const QString& text, const QFont& font, QPoint point,
                QRgb colour, QSize room, int scale) {
    if (target.isNull() || target.depth() != 32)
        return;
    scale = std::clamp(scale, 1, kMaxLabelScale);
    const int width = kHexPictureWidth * scale;
    const LetterShape& letters = painted_shape(text, font, point, room, scale);
    const std::uint32_t ink = colour | 0xff000000u;
    uchar* const bits = target.bits();
    const qsizetype stride = target.bytesPerLine();
    const int target_width = target.width();
    const int target_height = target.height();
    // Mask black and picture `colour` on a letter: the letter pixel becomes the colour.
    for (const std::uint16_t offset : letters) {
        const int x = place.x() + int(offset) % width;
        const int y = place.y() + int(offset) / width;
        if (x >= 0 && y >= 0 && x < target_width && y < target_height)
            reinterpret_cast<std::uint32_t*>(bits + y * stride)[x] = ink;
    }
}

void label_letters(const QString& text, const QFont& font, QPoint point, QSize room,
                   std::vector<std::uint16_t>& letters) {
    if (compose_label_letters(text, font, point, room, letters))
        return;
    const LetterShape& shape = letter_shape(text, font, point, room, 1);
    letters.assign(shape.begin(), shape.end());
}

void label_letter_rows(const QString& text, const QFont& font, QPoint point, QSize room,
                       LetterRows& rows) {
    if (compose_label_rows(text, font, point, room, rows))
        return;
    rows = LetterRows{};
    for (const std::uint16_t offset : letter_shape(text, font, point, room, 1)) {
        const int y = offset / kHexPictureWidth;
        rows.bits[std::size_t(y)] |= std::uint64_t(1) << (offset % kHexPictureWidth);
        rows.top = std::min(rows.top, y);
        rows.bottom = std::max(rows.bottom, y + 1);
    }
}

} // namespace qor
