// SPDX-License-Identifier: MIT
#include "view/reducedtiles.h"

#include "model/hexgeometry.h"
#include "view/bandcomposer.h"
#include "view/mapcompose.h"
#include "view/reducedcompose.h"

#include <QPainter>

#include <algorithm>
#include <atomic>
#include <vector>

namespace qor {

namespace {

/// Past this many reduced pixels held, tiles out of view are dropped.
constexpr std::int64_t kMostPixels = 24 * 1024 * 1024;

int floor_div(int a, int b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

} // namespace

void ReducedTiles::setZoom(const ZoomLevel& zoom) {
    if (zoom == zoom_)
        return;
    zoom_ = zoom;
    tiles_.clear();
}

void ReducedTiles::invalidate(const QRect& map_area) {
    if (map_area.isEmpty())
        return;
    const int first_tx = floor_div(map_area.left(), kTileMapSize);
    const int last_tx = floor_div(map_area.right(), kTileMapSize);
    const int first_ty = floor_div(map_area.top(), kTileMapSize);
    const int last_ty = floor_div(map_area.bottom(), kTileMapSize);
    for (int ty = first_ty; ty <= last_ty; ++ty)
        for (int tx = first_tx; tx <= last_tx; ++tx)
            tiles_.erase(key(tx, ty));
}

QRect ReducedTiles::runArea(const Run& run) {
    return {run.first_tx * kTileMapSize, run.ty * kTileMapSize,
            (run.last_tx - run.first_tx + 1) * kTileMapSize, kTileMapSize};
}

void ReducedTiles::keepRun(const Run& run, const QImage& reduced, int top) {
    const int size = reducedTileSize();
    for (int tx = run.first_tx; tx <= run.last_tx; ++tx)
        tiles_[key(tx, run.ty)] = reduced.copy((tx - run.first_tx) * size, top, size, size);
    composed_ += run.last_tx - run.first_tx + 1;
}

bool ReducedTiles::composeRunsReduced(const MapScene& s, const std::vector<Run>& runs) {
    // Runs of the same columns in rows one below the other make one block, composed as
    // one area: hexes on the seams between its rows are stacked once, not twice.
    struct Block {
        std::size_t first = 0; ///< its runs: first to last - 1
        std::size_t last = 0;
        QImage picture;
        uchar* bits = nullptr; ///< the picture's pixels, detached before the threads start
    };
    std::vector<Block> blocks;
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const Run& run = runs[r];
        if (!blocks.empty()) {
            const Run& above = runs[blocks.back().last - 1];
            if (above.first_tx == run.first_tx && above.last_tx == run.last_tx &&
                above.ty + 1 == run.ty) {
                ++blocks.back().last;
                continue;
            }
        }
        blocks.push_back({r, r + 1, {}, nullptr});
    }
    // Each block is cut into strips of whole reduced rows that start on whole map rows,
    // enough of them to keep every composing thread busy to the end.
    const int size = reducedTileSize();
    const int step = zoom_.num;
    const int strips = 2 * compose_threads();
    for (Block& block : blocks) {
        const Run& run = runs[block.first];
        block.picture = QImage((run.last_tx - run.first_tx + 1) * size,
                               int(block.last - block.first) * size, QImage::Format_RGB32);
        if (block.picture.isNull())
            return false;
        block.bits = block.picture.bits();
    }
    std::atomic<bool> composed = true;
    run_jobs(int(blocks.size()) * strips, [&](int job) {
        Block& block = blocks[std::size_t(job / strips)];
        const int strip = job % strips;
        const int height = block.picture.height();
        const int y0 = height * strip / strips / step * step;
        const int y1 = strip + 1 == strips ? height : height * (strip + 1) / strips / step * step;
        if (y0 >= y1 || !composed)
            return;
        const qsizetype stride = block.picture.bytesPerLine();
        QImage part(block.bits + y0 * stride, block.picture.width(), y1 - y0, stride,
                    QImage::Format_RGB32);
        const QRect top = runArea(runs[block.first]);
        const QRect map_part(top.left(), top.top() + y0 * zoom_.den / zoom_.num, top.width(),
                             (y1 - y0) * zoom_.den / zoom_.num);
        if (!compose_reduced(part, s, map_part, zoom_.scale()))
            composed = false;
    });
    if (!composed)
        return false;
    for (const Block& block : blocks) {
        for (std::size_t r = block.first; r < block.last; ++r) {
            const int row = int(r - block.first) * size;
            keepRun(runs[r], block.picture, row);
            composed_reduced_ += runs[r].last_tx - runs[r].first_tx + 1;
        }
    }
    return true;
}

void ReducedTiles::composeRuns(const MapScene& s, const std::vector<Run>& runs) {
    if (composeRunsReduced(s, runs))
        return;
    // The pictures do not allow composing at the reduced size: the map is composed at
    // full size and averaged.
    if (runs.size() == 1) {
        // One run: its rows are composed side by side on the composing threads.
        compose_map(band_, s, runArea(runs.front()), zoom_.scale(), compose_threads());
        keepRun(runs.front(), band_);
        return;
    }
    // Several runs: each is composed on a thread of its own.
    run_bands(
        QSize(1, int(runs.size())), 1, false, compose_threads(),
        [&](Band& band) {
            compose_map(band.picture, s, runArea(runs[std::size_t(band.index)]), zoom_.scale(), 1);
        },
        [&](const Band& band) {
            keepRun(runs[std::size_t(band.index)], band.picture);
            return true;
        });
}

void ReducedTiles::paint(QImage& target, const MapScene& s, QPoint origin) {
    if (target.isNull())
        return;
    const int size = reducedTileSize();
    const QRect shown(origin, target.size());
    const int first_tx = floor_div(shown.left(), size);
    const int last_tx = floor_div(shown.right(), size);
    const int first_ty = floor_div(shown.top(), size);
    const int last_ty = floor_div(shown.bottom(), size);
    // Missing tiles are composed a run of neighbours at a time: fewer hexes are
    // composed twice at the seams.
    std::vector<Run> runs;
    for (int ty = first_ty; ty <= last_ty; ++ty) {
        for (int tx = first_tx; tx <= last_tx; ++tx) {
            if (tiles_.count(key(tx, ty)))
                continue;
            int end = tx;
            while (end < last_tx && !tiles_.count(key(end + 1, ty)))
                ++end;
            runs.push_back({ty, tx, end});
            tx = end;
        }
    }
    if (!runs.empty())
        composeRuns(s, runs);
    QPainter painter(&target);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (int ty = first_ty; ty <= last_ty; ++ty)
        for (int tx = first_tx; tx <= last_tx; ++tx)
            painter.drawImage(QPoint(tx * size, ty * size) - origin, tiles_.at(key(tx, ty)));
    painter.end();
    // The tiles in view and the ring around them, which lookAhead() composes, stay.
    trim(QRect(first_tx - 1, first_ty - 1, last_tx - first_tx + 3, last_ty - first_ty + 3));
}

bool ReducedTiles::lookAhead(const MapScene& s, const QRect& shown, int most) {
    if (shown.isEmpty())
        return false;
    const int size = reducedTileSize();
    const int first_tx = floor_div(shown.left(), size) - 1;
    const int last_tx = floor_div(shown.right(), size) + 1;
    const int first_ty = floor_div(shown.top(), size) - 1;
    const int last_ty = floor_div(shown.bottom(), size) + 1;
    // The ring's tiles that show some of the map.
    const QSize whole = export_size(s.map_width(), s.map_height());
    const QRect map_tiles(0, 0, (whole.width() + kTileMapSize - 1) / kTileMapSize,
                          (whole.height() + kTileMapSize - 1) / kTileMapSize);
    std::vector<Run> missing;
    for (int ty = first_ty; ty <= last_ty; ++ty) {
        for (int tx = first_tx; tx <= last_tx; ++tx) {
            const bool ring = ty == first_ty || ty == last_ty || tx == first_tx || tx == last_tx;
            if (ring && map_tiles.contains(tx, ty) && !tiles_.count(key(tx, ty)))
                missing.push_back({ty, tx, tx});
        }
    }
    if (missing.empty())
        return false;
    const bool more = int(missing.size()) > most;
    missing.resize(std::size_t(std::min(int(missing.size()), most)));
    composeRuns(s, missing);
    return more;
}

void ReducedTiles::trim(const QRect& keep) {
    const std::int64_t tile_pixels = std::int64_t(reducedTileSize()) * reducedTileSize();
    if (std::int64_t(tiles_.size()) * tile_pixels <= kMostPixels)
        return;
    for (auto it = tiles_.begin(); it != tiles_.end();) {
        const int tx = int(std::int32_t(std::uint32_t(it->first & 0xffffffff)));
        const int ty = int(it->first >> 32);
        it = keep.contains(tx, ty) ? std::next(it) : tiles_.erase(it);
    }
}

} // namespace qor
