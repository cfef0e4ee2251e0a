// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

#include <functional>

namespace qor {

/// Threads that compose a picture: every core, at least 1.
int compose_threads();

/// Runs `jobs` tasks, job i with argument i, on the caller and the composing threads,
/// and returns when all are done.
void run_jobs(int jobs, const std::function<void(int)>& job);

/// Rows `first` to `last` - 1.
struct RowSpan {
    int first = 0;
    int last = 0;
    bool empty() const { return first >= last; }
};

/// Strip `index` of `count` strips into which `height` rows are cut side by side for
/// the composing threads: about equal, each starting on a multiple of `step` (a whole
/// map row when a map row is `step` picture rows), the last ending at `height`. A strip
/// can be empty when there are more strips than steps.
RowSpan strip_rows(int height, int count, int index, int step = 1);

/// Rows `rows` of `picture`, whose pixels start at `bits`, as an RGB32 picture of their
/// own that shares its memory. Take `bits` from picture.bits() once before the threads
/// start: bits() detaches the picture, which must not happen on several threads at once.
QImage picture_rows(uchar* bits, const QImage& picture, RowSpan rows);

/// One band of rows of a picture on its way to a file: the rows `top` to
/// `top + rows - 1`, composed into `picture`, then turned into file bytes in `bytes`.
/// Both buffers belong to a band slot and are reused from band to band.
struct Band {
    int index = 0;
    int top = 0;
    int rows = 0;
    QImage picture;
    QByteArray bytes;
};

/// Cuts a width by height picture into bands of `band_rows` rows (in order from the top,
/// or from the bottom when `bottom_up`), runs `make` on each band on the composing
/// threads (compose and convert; at most a few bands at once, so memory stays small),
/// and `take` on each finished band in order on the calling thread. `take` returns
/// false to stop: no further band is handed over, and run_bands() returns false once
/// the bands under way have finished. With `threads` 1 everything runs on the caller.
bool run_bands(QSize size, int band_rows, bool bottom_up, int threads,
               const std::function<void(Band&)>& make,
               const std::function<bool(const Band&)>& take);

} // namespace qor
