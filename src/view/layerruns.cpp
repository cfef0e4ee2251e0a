// SPDX-License-Identifier: MIT
#include "view/layerruns.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

namespace qor {

namespace {

/// Layers kept per thread; a tileset has a few hundred.
constexpr std::size_t kCachedLayers = 4096;

enum class Effect { None, Copy, Blend };

/// What (map AND mask) OR picture does to an opaque map pixel.
Effect effect_of(std::uint32_t picture, std::uint32_t mask) {
    constexpr std::uint32_t kAlpha = 0xff000000u;
    // The map's colour bits survive the mask and the picture adds none: unchanged.
    if ((mask | kAlpha) == 0xffffffffu && (picture & ~kAlpha) == 0 &&
        ((mask | picture) & kAlpha) == kAlpha)
        return Effect::None;
    // The mask clears every colour bit and keeps no alpha bit the picture lacks.
    if ((mask & ~kAlpha) == 0 && (mask & kAlpha & ~picture) == 0)
        return Effect::Copy;
    return Effect::Blend;
}

LayerRuns make_runs(const QImage& picture, const QImage& mask) {
    const int width = std::min(picture.width(), mask.width());
    const int height = std::min(picture.height(), mask.height());
    LayerRuns runs;
    runs.row_start.reserve(std::size_t(height) + 1);
    for (int y = 0; y < height; ++y) {
        runs.row_start.push_back(std::uint32_t(runs.runs.size()));
        const auto* p = reinterpret_cast<const std::uint32_t*>(picture.constScanLine(y));
        const auto* m = reinterpret_cast<const std::uint32_t*>(mask.constScanLine(y));
        int x = 0;
        while (x < width) {
            if (effect_of(p[x], m[x]) == Effect::None) {
                ++x;
                continue;
            }
            const int x0 = x;
            bool copy = true;
            for (; x < width; ++x) {
                const Effect e = effect_of(p[x], m[x]);
                if (e == Effect::None)
                    break;
                copy = copy && e == Effect::Copy;
            }
            runs.runs.push_back({std::uint16_t(x0), std::uint16_t(x), copy});
        }
    }
    runs.row_start.push_back(std::uint32_t(runs.runs.size()));
    return runs;
}

struct PairHash {
    std::size_t operator()(const std::pair<qint64, qint64>& k) const {
        const auto a = quint64(k.first);
        const auto b = quint64(k.second);
        return std::size_t(a * 0x9e3779b97f4a7c15ull ^ b);
    }
};

} // namespace

const LayerRuns& layer_runs(const QImage& picture, const QImage& mask) {
    // A picture's cache key changes whenever its pixels do, and is never reused.
    thread_local std::unordered_map<std::pair<qint64, qint64>, LayerRuns, PairHash> cache;
    const std::pair key{picture.cacheKey(), mask.cacheKey()};
    if (const auto found = cache.find(key); found != cache.end())
        return found->second;
    if (cache.size() >= kCachedLayers)
        cache.clear();
    return cache.emplace(key, make_runs(picture, mask)).first->second;
}

} // namespace qor
