// SPDX-License-Identifier: MIT
#pragma once

#include "coverage.h"
#include "shapes.h"

#include <QBrush>
#include <QImage>
#include <QPen>

#include <memory>
#include <vector>

namespace art {

/// A drawing surface for the tile art that gives the same pixels on every machine.
///
/// It offers the few things the art needs from a painter (fill and outline polygons,
/// ellipses, rectangles, lines and paths with a pen and a brush, a clip, translation
/// and rotation) and draws them with our own rasteriser (Coverage) and integer
/// blending. QPainter's anti-aliasing is not used for the art: its blending and pixel
/// conversions take processor-specific paths (SSE4.1, AVX2), some through approximate
/// reciprocals whose last bits differ between processors.
///
/// Coordinates are in hex-picture units; a canvas made at `scale` draws every unit as
/// `scale` pixels, so the same shapes come out at every size. Pixels are premultiplied
/// ARGB, 8 bits a channel. A shape covering n of a pixel's 256 samples blends its colour
/// in with alpha n / 256 (source over), rounded the same way every time.
///
/// A line at most one pixel wide is drawn as QPainter draws it: its width measured along
/// the nearer axis, so a slanted hairline is lighter than an upright one.
///
/// Known limits: brushes are solid colours; curves are polygons of fixed resolution
/// (see shapes.h).
class Canvas {
public:
    /// A transparent layer of w by h units.
    Canvas(int w, int h, int scale);
    /// Drawing over a copy of `picture` (RGB32 or ARGB32, taken as opaque), whose size is
    /// already `scale` times the units drawn on it.
    Canvas(const QImage& picture, int scale);

    int scale() const { return scale_; }
    QSize size() const { return size_; }

    void set_pen(const QPen& pen) { state_.pen = pen; }
    void set_brush(const QBrush& brush) { state_.brush = brush; }
    /// Smooth (anti-aliased, the default) or sharp edges for what is drawn next.
    void set_smooth(bool smooth) { state_.smooth = smooth; }
    /// Draws only inside `polygon` from now on (replacing an earlier clip); the clip's
    /// edge is smooth or sharp as set now.
    void set_clip(const QPolygonF& polygon);

    /// Keeps the pen, brush, smoothness, clip and placement, and brings them back.
    void save();
    void restore();
    void translate(QPointF by);
    void rotate(double radians);

    /// Shapes filled with the brush, then outlined with the pen.
    void draw_polygon(const QPolygonF& polygon);
    void draw_ellipse(QPointF centre, double rx, double ry);
    void draw_rect(const QRectF& rect);
    void draw_rounded_rect(const QRectF& rect, double radius);
    /// Open lines, drawn with the pen.
    void draw_line(QPointF from, QPointF to);
    void draw_path(const Path& path);
    /// Several closed polygons filled together by `rule`, then each outlined.
    void draw_outline(const Outline& polygons, Qt::FillRule rule);

    /// The samples `outline` (in units) covers, placed as set.
    Coverage cover(const Outline& outline, Qt::FillRule rule = Qt::WindingFill) const;
    /// Blends `colour` into the covered samples within the clip.
    void paint(Coverage coverage, const QColor& colour);

    /// The pixels with straight (not premultiplied) colour, Format_ARGB32.
    QImage straight() const;
    /// The pixels laid over black, Format_RGB32: for an opaque canvas simply its colours.
    QImage over_black() const;

private:
    struct Placement {
        double xx, yx, xy, yy, dx, dy; // x' = xx x + xy y + dx, y' = yx x + yy y + dy
        QPointF map(QPointF p) const {
            return {xx * p.x() + xy * p.y() + dx, yx * p.x() + yy * p.y() + dy};
        }
    };
    struct State {
        QPen pen;
        QBrush brush;
        bool smooth = true;
        Placement placement;
        std::shared_ptr<const Coverage> clip;
    };

    void fill_and_outline(const QPolygonF& polygon);

    QSize size_;
    int scale_;
    std::vector<QRgb> pixels_; ///< premultiplied ARGB, row by row
    State state_;
    std::vector<State> saved_;
};

} // namespace art
