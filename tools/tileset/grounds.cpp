// SPDX-License-Identifier: MIT
#include "grounds.h"

#include "artkit.h"
#include "hexshape.h"

#include <cmath>

namespace art {

namespace {

// A base colour with fine grain and soft blotches, like ink on printed board. The
// blotches are the same at every scale; the grain is drawn afresh at each pixel size.
QImage grain(const QColor& base, double grain_amount, double blotch_amount, int seed, int scale) {
    QImage img(kHexW * scale, kHexH * scale, QImage::Format_RGB32);
    // At scale 1 the grain uses the plain seed; scale 2 adds 1000, scale 3 adds 2000, so larger
    // pictures get their own pattern.
    const int fine_seed = seed + 1000 * (scale - 1);
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        // Maps the pixel's centre back to scale 1 coordinates, so blotches stay in place. At scale
        // 1 this gives y itself; at scale 2 rows 0 and 1 become -0.25 and 0.25, evenly around row
        // 0.
        const double uy = (y + 0.5) / scale - 0.5;
        for (int x = 0; x < img.width(); ++x) {
            const double ux = (x + 0.5) / scale - 0.5;
            // Taking off 0.5 makes both noise terms signed, so the texture lightens as well as
            // darkens the base colour.
            const double fine = hash01(x, y, fine_seed) - 0.5;
            const double soft = smooth_noise(ux, uy, 9.0, seed + 1) - 0.5;
            line[x] = tint(base, fine * grain_amount + soft * blotch_amount).rgb();
        }
    }
    return img;
}

// Scatters n marks at hashed places inside the hex, calling draw(point, random).
template <typename Draw> void scatter(int n, int seed, double margin, Draw draw) {
    // The index and seed alone decide a mark, so a picture is repeatable, and raising n keeps the
    // earlier marks where they were.
    for (int i = 0; i < n; ++i) {
        const double x = margin + hash01(i, 1, seed) * (kHexW - 2 * margin);
        // The vertical margin is 0.6 of the horizontal one: a margin of 4 keeps x in 4 to 55 and y
        // in 2.4 to 48.6.
        const double y = margin * 0.6 + hash01(i, 2, seed) * (kHexH - 1.2 * margin);
        // Points in the cut-off corners are dropped without a replacement, so n is an upper limit.
        // The test covers the anchor point alone; strokes may still run over the hex edge.
        if (hex_contains(int(x), int(y)))
            draw(QPointF(x, y), hash01(i, 3, seed));
    }
}

void tuft(Canvas& p, QPointF at, const QColor& c) {
    p.set_pen(QPen(c, 0.9, Qt::SolidLine, Qt::RoundCap));
    p.draw_line(at, at + QPointF(-1.5, -2.5));
    p.draw_line(at, at + QPointF(0, -3));
    p.draw_line(at, at + QPointF(1.5, -2.5));
}

void ripple(Canvas& p, QPointF at, double w, const QColor& c) {
    // `at` is the left end of the wave, not its middle. The control points on both sides of the
    // midpoint lie straight above and below it, so crest and trough join without a kink.
    Path path(at);
    path.cubic_to(at + QPointF(w * 0.25, -1.6), at + QPointF(w * 0.5, -1.6),
                  at + QPointF(w * 0.5, 0));
    path.cubic_to(at + QPointF(w * 0.5, 1.6), at + QPointF(w * 0.75, 1.6), at + QPointF(w, 0));
    p.set_pen(QPen(c, 0.9, Qt::SolidLine, Qt::RoundCap));
    p.set_brush(Qt::NoBrush);
    p.draw_path(path);
}

void draw_grass(Canvas& p) {
    scatter(16, 11, 4, [&](QPointF at, double r) {
        tuft(p, at, r < 0.5 ? QColor(92, 132, 58) : QColor(176, 204, 116));
    });
}

void draw_rough(Canvas& p) {
    // One random number sets both colour and size: stones below 0.5 are the paler ones, at most
    // 2.1 by 1.5 in radius, and the darker ones are larger.
    scatter(14, 21, 5, [&](QPointF at, double r) {
        p.set_pen(QPen(QColor(96, 88, 66), 0.8));
        p.set_brush(r < 0.5 ? QColor(168, 158, 132) : QColor(146, 136, 112));
        p.draw_ellipse(at, 1.4 + r * 1.4, 1.0 + r);
    });
    // A seed of its own keeps the tufts from following the stones' positions.
    scatter(10, 23, 4, [&](QPointF at, double) { tuft(p, at, QColor(96, 110, 52)); });
}

void draw_water(Canvas& p, const QColor& light, int seed) {
    // Ripples are 6 to 10 wide and start as far right as x = 53, so some overrun the hex and rely
    // on the final blackening.
    scatter(12, seed, 6, [&](QPointF at, double r) { ripple(p, at, 6 + r * 4, light); });
}

void draw_sand(Canvas& p) {
    p.set_pen(QPen(QColor(206, 178, 118), 0.9));
    p.set_brush(Qt::NoBrush);
    for (int i = 0; i < 3; ++i) {
        // Base heights are 13, 26 and 39, plus up to 4, so the dunes vary in spacing but keep
        // their order.
        const double y = 13 + 13 * i + hash01(i, 0, 41) * 4;
        Path dune(QPointF(6, y));
        dune.cubic_to(QPointF(20, y - 5), QPointF(36, y + 4), QPointF(53, y - 2));
        p.draw_path(dune);
    }
    scatter(30, 43, 3, [&](QPointF at, double) {
        p.set_pen(Qt::NoPen);
        p.set_brush(QColor(190, 160, 104));
        p.draw_ellipse(at, 0.6, 0.6);
    });
}

void draw_swamp(Canvas& p) {
    // Pools reach at most 7 to either side, within the margin of 9. They come first so that the
    // reeds stand on top of them.
    scatter(6, 51, 9, [&](QPointF at, double r) {
        p.set_pen(QPen(QColor(62, 104, 96), 0.8));
        p.set_brush(QColor(96, 148, 150));
        p.draw_ellipse(at, 4 + r * 3, 1.6 + r);
    });
    scatter(14, 53, 5, [&](QPointF at, double) {
        p.set_pen(QPen(QColor(52, 84, 40), 0.9, Qt::SolidLine, Qt::RoundCap));
        p.draw_line(at, at + QPointF(0, -4));
        p.draw_line(at, at + QPointF(-1.8, -3));
        p.draw_line(at, at + QPointF(1.8, -3));
    });
}

void draw_snow(Canvas& p) {
    // The margin of 7 matches the widest half-width, 4 + 3, which keeps drifts inside the
    // picture's left and right edges.
    scatter(9, 61, 7, [&](QPointF at, double r) {
        p.set_pen(Qt::NoPen);
        p.set_brush(QColor(210, 222, 236));
        p.draw_ellipse(at, 4 + r * 3, 1.3);
    });
}

void draw_pavement(Canvas& p) {
    // Paving slabs in staggered courses.
    p.set_pen(QPen(QColor(150, 150, 146), 0.8));
    for (int row = 0; row < 6; ++row) {
        const double y = row * 9.0 + 3;
        p.draw_line(QPointF(0, y), QPointF(kHexW, y));
        // Odd courses move by half of the 12-pixel slab, so their joints fall midway between those
        // of the course above.
        const double shift = row % 2 ? 6 : 0;
        for (double x = shift; x < kHexW; x += 12)
            p.draw_line(QPointF(x, y), QPointF(x, y + 9));
    }
    scatter(3, 71, 10, [&](QPointF at, double r) {
        p.set_pen(QPen(QColor(120, 120, 116), 0.7));
        // The random number sets length and slope together: the end runs from (4, 2), falling, to
        // (7, -1), rising.
        p.draw_line(at, at + QPointF(4 + r * 3, 2 - r * 3));
    });
}

void draw_ice(Canvas& p) {
    scatter(6, 81, 8, [&](QPointF at, double r) {
        p.set_pen(QPen(QColor(250, 252, 255), 0.9));
        Path crack(at);
        // The first bend varies from 2 below the start to 2 above it, so cracks differ in shape
        // while still running to the right.
        crack.line_to(at + QPointF(4, 2 - 4 * r));
        crack.line_to(at + QPointF(7, 1));
        crack.line_to(at + QPointF(10, 3 + r * 2));
        p.set_brush(Qt::NoBrush);
        p.draw_path(crack);
    });
    scatter(10, 83, 6, [&](QPointF at, double) {
        p.set_pen(QPen(QColor(150, 182, 206), 0.8));
        p.draw_line(at, at + QPointF(3, 0));
    });
}

void draw_fields(Canvas& p) {
    // Ploughed furrows running north to south: across every hex side, so that no furrow
    // runs along one side and looks like an outline there.
    for (int i = 0; i < 16; ++i) {
        // Furrows 1.6 wide at a spacing of 4 leave 2.4 pixels of the grained base showing between
        // them.
        const double x = i * 4.0 + 0.5;
        p.set_pen(QPen(i % 2 ? QColor(134, 112, 62) : QColor(176, 160, 96), 1.6));
        p.draw_line(QPointF(x, 0), QPointF(x, kHexH));
    }
}

// Both amounts are the full spread of the tint: a grain of 0.10 shifts a pixel by -0.05 to 0.05.
struct GroundLook {
    QColor base;
    double grain;
    double blotch;
};

GroundLook look_of(Ground kind) {
    switch (kind) {
    case Ground::Grass:
        return {QColor(142, 180, 92), 0.10, 0.14};
    case Ground::Rough:
        return {QColor(164, 160, 104), 0.14, 0.18};
    case Ground::Water:
        return {QColor(96, 156, 212), 0.06, 0.10};
    case Ground::DeepWater:
        return {QColor(42, 92, 168), 0.06, 0.12};
    case Ground::Sand:
        return {QColor(230, 208, 150), 0.08, 0.10};
    case Ground::Swamp:
        return {QColor(118, 146, 92), 0.12, 0.18};
    case Ground::Snow:
        return {QColor(240, 244, 250), 0.04, 0.05};
    case Ground::Pavement:
        return {QColor(178, 176, 170), 0.08, 0.06};
    case Ground::Ice:
        return {QColor(196, 222, 238), 0.05, 0.10};
    case Ground::Fields:
        return {QColor(158, 138, 80), 0.10, 0.10};
    }
    // Reached for a value without a case above: plain grey, with both noise terms multiplied by
    // zero. A new ground needs a case here and in draw_details, which otherwise adds no marks.
    return {QColor(128, 128, 128), 0, 0};
}

void draw_details(Canvas& p, Ground kind) {
    switch (kind) {
    case Ground::Grass:
        return draw_grass(p);
    case Ground::Rough:
        return draw_rough(p);
    case Ground::Water:
        // Both waters share one routine; different seeds keep their ripples from lying in the same
        // places.
        return draw_water(p, QColor(170, 208, 240), 31);
    case Ground::DeepWater:
        return draw_water(p, QColor(88, 136, 206), 33);
    case Ground::Sand:
        return draw_sand(p);
    case Ground::Swamp:
        return draw_swamp(p);
    case Ground::Snow:
        return draw_snow(p);
    case Ground::Pavement:
        return draw_pavement(p);
    case Ground::Ice:
        return draw_ice(p);
    case Ground::Fields:
        return draw_fields(p);
    }
}

} // namespace

QImage ground_picture(Ground kind, int scale) {
    const GroundLook look = look_of(kind);
    // The seed comes from the enumerator's value, so reordering Ground changes the textures. The
    // canvas takes the scale too, which lets the drawing functions work in 59 by 51 coordinates at
    // any size.
    Canvas canvas(grain(look.base, look.grain, look.blotch, 100 + int(kind), scale), scale);
    draw_details(canvas, kind);
    // No outline: the pixels along the hex edge are shared with the neighbours, so any
    // line drawn there would show on some sides and not on others. The hex grid of the
    // view draws outlines evenly when wanted.
    QImage picture = canvas.over_black();
    // This must follow the drawing, since the grain fills the whole rectangle and marks near the
    // edge spill past the hex.
    black_outside_hex(picture, scale);
    return picture;
}

} // namespace art
