// SPDX-License-Identifier: MIT
#include "app/appicon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qor {

namespace {

constexpr double kCanvas = 256.0;

/// One filled or stroked shape of the icon, in a 256 by 256 canvas.
struct IconShape {
    QPainterPath path;
    QColor fill;        ///< invalid: not filled
    QColor stroke;      ///< invalid: no outline
    double width = 0.0; ///< outline width in canvas units
    int min_size = 0;   ///< left out of pictures smaller than this
};

/// A flat-topped hexagon around (cx, cy), corners `r` from the centre, its first
/// corner on the right and the others clockwise (y grows downwards):
///
///        4 ____ 5
///         /    \     y
///      3 <      > 0  |
///         \____/     v
///        2      1
QPainterPath hexagon(double cx, double cy, double r) {
    QPainterPath path;
    for (int k = 0; k < 6; ++k) {
        const double a = k * std::numbers::pi / 3.0;
        const QPointF corner(cx + r * std::cos(a), cy + r * std::sin(a));
        if (k == 0)
            path.moveTo(corner);
        else
            path.lineTo(corner);
    }
    path.closeSubpath();
    return path;
}

QPainterPath ellipse(double cx, double cy, double rx, double ry) {
    QPainterPath path;
    path.addEllipse(QPointF(cx, cy), rx, ry);
    return path;
}

const std::vector<IconShape>& shapes() {
    static const std::vector<IconShape> list = [] {
        std::vector<IconShape> s;
        // The hex of grass with a dark rim.
        s.push_back(
            {hexagon(128, 128, 116), QColor(0x6a, 0x9a, 0x3a), QColor(0x24, 0x3a, 0x16), 10});
        // A hill with one contour line in the upper left.
        s.push_back({ellipse(98, 92, 58, 36), QColor(0xb0, 0x8a, 0x4f), {}, 0});
        s.push_back({ellipse(96, 86, 32, 18), QColor(0xd2, 0xb0, 0x74), {}, 0, 24});
        // A river from the lower left side to the lower right side.
        QPainterPath river(QPointF(40, 180));
        river.cubicTo(QPointF(92, 138), QPointF(140, 222), QPointF(216, 178));
        s.push_back({river, {}, QColor(0x2f, 0x74, 0xd0), 18});
        // Woods in the upper right: two crowns.
        s.push_back({ellipse(176, 90, 24, 24), QColor(0x2a, 0x55, 0x1c), {}, 0});
        s.push_back({ellipse(203, 116, 17, 17), QColor(0x33, 0x66, 0x22), {}, 0, 32});
        return s;
    }();
    return list;
}

QString svg_number(double v) {
    return QString::number(v, 'f', 2).remove(QRegularExpression(QStringLiteral("\\.?0+$")));
}

QString svg_colour(const QColor& c) {
    return c.isValid() ? c.name() : QStringLiteral("none");
}

/// The path's outline as SVG path data; closed figures end in "Z".
QString svg_path_data(const QPainterPath& path) {
    QStringList parts;
    QPointF start;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        const QString xy = svg_number(e.x) + u' ' + svg_number(e.y);
        if (e.isMoveTo()) {
            if (!parts.isEmpty() && QPointF(path.elementAt(i - 1)) == start)
                parts << QStringLiteral("Z");
            start = e;
            parts << QStringLiteral("M ") + xy;
        } else if (e.isLineTo()) {
            parts << QStringLiteral("L ") + xy;
        } else if (e.isCurveTo()) {
            const QPainterPath::Element c2 = path.elementAt(i + 1);
            const QPainterPath::Element end = path.elementAt(i + 2);
            parts << QStringLiteral("C ") + xy + u' ' + svg_number(c2.x) + u' ' + svg_number(c2.y) +
                         u' ' + svg_number(end.x) + u' ' + svg_number(end.y);
            i += 2;
        }
    }
    if (path.elementCount() > 1 && QPointF(path.elementAt(path.elementCount() - 1)) == start)
        parts << QStringLiteral("Z");
    return parts.join(u' ');
}

} // namespace

const std::vector<int>& app_icon_sizes() {
    static const std::vector<int> sizes{16, 22, 24, 32, 48, 64, 128, 256};
    return sizes;
}

QImage app_icon_image(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const double scale = size / kCanvas;
    painter.scale(scale, scale);
    for (const IconShape& shape : shapes()) {
        if (size < shape.min_size)
            continue;
        if (shape.fill.isValid())
            painter.fillPath(shape.path, shape.fill);
        if (shape.stroke.isValid()) {
            // Never thinner than one pixel, or the rim fades away at 16 pixels.
            const double width = std::max(shape.width, 1.0 / scale);
            painter.strokePath(
                shape.path, QPen(shape.stroke, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        }
    }
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

QString app_icon_svg() {
    QString svg =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" "
                       "viewBox=\"0 0 256 256\">\n");
    for (const IconShape& shape : shapes()) {
        svg += QStringLiteral("  <path d=\"%1\" fill=\"%2\"")
                   .arg(svg_path_data(shape.path), svg_colour(shape.fill));
        if (shape.stroke.isValid())
            svg += QStringLiteral(" stroke=\"%1\" stroke-width=\"%2\" stroke-linecap=\"round\" "
                                  "stroke-linejoin=\"round\"")
                       .arg(svg_colour(shape.stroke), svg_number(shape.width));
        svg += QStringLiteral("/>\n");
    }
    svg += QStringLiteral("</svg>\n");
    return svg;
}

QIcon app_icon() {
    QIcon icon;
    for (const int size : app_icon_sizes())
        icon.addPixmap(QPixmap::fromImage(app_icon_image(size)));
    return icon;
}

} // namespace qor
