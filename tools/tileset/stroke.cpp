// SPDX-License-Identifier: MIT
#include "stroke.h"

#include "shapes.h"

#include <cmath>
#include <vector>

namespace art {

namespace {

double length(QPointF v) {
    return std::sqrt(v.x() * v.x() + v.y() * v.y());
}

double dot(QPointF a, QPointF b) {
    return a.x() * b.x() + a.y() * b.y();
}

// The line without repeated points: a piece of no length has no direction.
QPolygonF without_repeats(const QPolygonF& line, bool closed) {
    QPolygonF out;
    for (const QPointF& p : line)
        if (out.isEmpty() || p != out.last())
            out << p;
    if (closed)
        while (out.size() > 1 && out.first() == out.last())
            out.removeLast();
    return out;
}

// Cuts the line into its dashes: `pattern` gives the lengths of dash, gap, dash, gap, ...
std::vector<QPolygonF> dashes(const QPolygonF& line, bool closed,
                              const std::vector<double>& pattern) {
    QPolygonF path = line;
    if (closed)
        path << line.first();
    std::vector<QPolygonF> out;
    std::size_t k = 0;        // current entry of the pattern
    double left = pattern[0]; // length left of it
    QPolygonF dash{path.first()};
    for (qsizetype i = 1; i < path.size(); ++i) {
        QPointF from = path[i - 1];
        const QPointF to = path[i];
        double piece = length(to - from);
        while (piece > left) {
            const QPointF cut = from + (to - from) * (left / piece);
            if (k % 2 == 0) {
                dash << cut;
                out.push_back(dash);
            }
            dash = QPolygonF{cut};
            piece -= left;
            from = cut;
            k = (k + 1) % pattern.size();
            left = pattern[k];
        }
        left -= piece;
        dash << to;
    }
    if (k % 2 == 0 && dash.size() > 1)
        out.push_back(dash);
    return out;
}

class Stroker {
public:
    Stroker(const QPen& pen, Outline& out) : pen_(pen), half_(pen.widthF() / 2), out_(out) {}

    void stroke(QPolygonF line, bool closed) {
        line = without_repeats(line, closed);
        if (line.size() < 2)
            return;
        const qsizetype n = line.size();
        if (!closed && pen_.capStyle() == Qt::SquareCap) {
            // The square cap lengthens the line by half the width at both ends.
            line[0] -= direction(line[0], line[1]) * half_;
            line[n - 1] += direction(line[n - 2], line[n - 1]) * half_;
        }
        const qsizetype pieces = closed ? n : n - 1;
        for (qsizetype k = 0; k < pieces; ++k)
            segment(line[k], line[(k + 1) % n]);
        for (qsizetype k = closed ? 0 : 1; k < (closed ? n : n - 1); ++k)
            join(line[(k + n - 1) % n], line[k], line[(k + 1) % n]);
        if (!closed && pen_.capStyle() == Qt::RoundCap) {
            add(ellipse_polygon(line[0], half_, half_));
            add(ellipse_polygon(line[n - 1], half_, half_));
        }
    }

private:
    static QPointF direction(QPointF from, QPointF to) {
        const QPointF d = to - from;
        return d / length(d);
    }

    // The unit normal to the left of the way from `from` to `to`.
    static QPointF normal(QPointF from, QPointF to) {
        const QPointF d = direction(from, to);
        return {-d.y(), d.x()};
    }

    void add(const QPolygonF& piece) { out_.push_back(clockwise(piece)); }

    void segment(QPointF a, QPointF b) {
        const QPointF n = normal(a, b) * half_;
        add(QPolygonF({a + n, b + n, b - n, a - n}));
    }

    // The corner at v between the pieces from a and to b. The pieces' rectangles leave a
    // wedge open on the outer side of the turn; the join fills it.
    void join(QPointF a, QPointF v, QPointF b) {
        if (pen_.joinStyle() == Qt::RoundJoin) {
            add(ellipse_polygon(v, half_, half_));
            return;
        }
        const QPointF n1 = normal(a, v);
        const QPointF n2 = normal(v, b);
        // Turning towards n1 puts the open wedge on the -n side.
        const double side = dot(n1, direction(v, b)) > 0 ? -1.0 : 1.0;
        const QPointF p1 = v + n1 * (side * half_);
        const QPointF p2 = v + n2 * (side * half_);
        const double cos_turn = dot(n1, n2);
        if (pen_.joinStyle() == Qt::MiterJoin || pen_.joinStyle() == Qt::SvgMiterJoin) {
            // The outer edges meet at v + (n1 + n2) h / (1 + cos); past the limit, bevel.
            const QPointF tip = v + (n1 + n2) * (side * half_ / (1 + cos_turn));
            if (cos_turn > -1 && length(tip - v) <= pen_.miterLimit() * pen_.widthF()) {
                add(QPolygonF({v, p1, tip, p2}));
                return;
            }
        }
        add(QPolygonF({v, p1, p2}));
    }

    const QPen& pen_;
    double half_;
    Outline& out_;
};

} // namespace

Outline stroke_outline(const QPolygonF& line, bool closed, const QPen& pen) {
    Outline out;
    if (pen.style() == Qt::NoPen || pen.widthF() <= 0 || line.size() < 2)
        return out;
    Stroker stroker(pen, out);
    if (pen.style() == Qt::SolidLine) {
        stroker.stroke(line, closed);
        return out;
    }
    std::vector<double> pattern;
    for (const qreal d : pen.dashPattern())
        pattern.push_back(d * pen.widthF());
    for (const QPolygonF& dash : dashes(without_repeats(line, closed), closed, pattern))
        stroker.stroke(dash, false);
    return out;
}

} // namespace art
