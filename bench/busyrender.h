// SPDX-License-Identifier: MIT
#pragma once
// Shared by the rendering benchmarks: the default tileset and a busy map that uses
// every layer (grounds, water, zone edges, hill edges, roads, features, level tags and
// hex numbers), and a Qt application that can draw text without a display.

#include "support/renderfixture.h"
#include "tileset/loadgraphics.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace qor::bench {

/// A QGuiApplication on the offscreen platform unless one is chosen.
inline std::unique_ptr<QGuiApplication> makeApplication(int& argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QGuiApplication>(argc, argv);
}

/// A map, its tileset and its look owned together, as the drawing tests hold them.
using BusyScene = test::SceneFixture;

/// The default tileset and a busy map of width by height hexes, with hex numbers on.
inline std::unique_ptr<BusyScene> busyScene(int width, int height) {
    auto s = std::make_unique<BusyScene>();
    if (const auto error = Loadgraphics(QStringLiteral(QOR_DEFAULT_TILESET_DIR), s->tiles)) {
        std::fprintf(stderr, "cannot load the default tileset: %s\n", qPrintable(*error));
        std::exit(1);
    }
    const Tileset& t = s->tiles;
    s->hexmap = HexMap(std::uint8_t(width), std::uint8_t(height));
    unsigned seed = 7;
    auto next = [&seed](unsigned n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % n;
    };
    for (int c = 1; c <= width; ++c) {
        for (int r = 1; r <= height; ++r) {
            hexcell& h = s->hexmap.at(c, r);
            h.level = std::uint8_t(kLevelZero - 1 + next(4)); // some under water, some hills
            h.ground = std::uint8_t(next(unsigned(std::max(t.ground_count(), 1))));
            h.level_tag = next(4) == 0;
            h.feature = next(2) == 0 && t.feature_count() > 0
                            ? std::uint8_t(next(unsigned(t.feature_count())))
                            : kNoFeature;
            for (int k = 0; k < std::min(t.zone_count(), kZoneFlags); ++k)
                h.zone[k] = next(4) == 0;
            for (int rs = 1; rs <= std::min(t.road_count(), kRoadSets); ++rs)
                if (next(3) == 0)
                    h.road(rs, int(1 + next(6))) = true;
        }
    }
    s->look.hex_numbering = true;
    return s;
}

} // namespace qor::bench
