// SPDX-License-Identifier: MIT
// make_default_tileset <folder>: draws the default tileset of the editor into <folder>,
// and the same pictures at four times the size into <folder>/hires.
#include "hexshape.h"
#include "tilesetwriter.h"

#include <QTextStream>

#include <algorithm>
#include <vector>

namespace {

// Every pixel of a patch of map must lie in a hex of the ground mask laid out at the
// map's pitch, and at most one pixel per pixel column of each column overlap and row may
// lie in two. Returns the number of pixels that break this.
int tiling_faults() {
    constexpr int kCols = 8;
    constexpr int kRows = 6;
    std::vector<int> cover(std::size_t(kCols * art::kColumnPitch) * (kRows * art::kRowPitch));
    const int w = kCols * art::kColumnPitch;
    for (int col = -1; col <= kCols + 1; ++col)
        for (int row = -1; row <= kRows + 1; ++row) {
            const int left = col * art::kColumnPitch;
            const int top = row * art::kRowPitch + (col % 2 ? art::kEvenColumnDrop : 0);
            for (int y = 0; y < art::kHexH; ++y)
                for (int x = 0; x < art::kHexW; ++x) {
                    const int mx = left + x;
                    const int my = top + y;
                    if (mx >= 0 && mx < w && my >= 0 && my < kRows * art::kRowPitch &&
                        art::hex_contains(x, y))
                        ++cover[std::size_t(my) * w + mx];
                }
        }
    int faults = 0;
    int doubled = 0;
    for (const int c : cover) {
        faults += c == 0 || c > 2;
        doubled += c == 2;
    }
    // Overlaps of 15 pixel columns between neighbouring columns, one pixel each per row.
    const int allowed = (kCols - 1) * 15 * kRows + 15 * kRows;
    return faults + std::max(0, doubled - allowed);
}

} // namespace

int main(int argc, char** argv) {
    // Pictures are drawn on QImage only, with no text: no display and no application
    // object are needed.
    QTextStream err(stderr);
    if (argc != 2) {
        err << "usage: make_default_tileset <output folder>\n";
        return 2;
    }
    if (const int faults = tiling_faults()) {
        err << "make_default_tileset: the ground mask does not tile the map (" << faults
            << " pixels uncovered or covered too often)\n";
        return 1;
    }
    // The normal pictures, then the same tree drawn four times larger in hires/.
    const QString folder = QString::fromLocal8Bit(argv[1]);
    for (const int scale : {1, art::kHiresScale}) {
        art::TilesetWriter writer(scale == 1 ? folder : folder + QStringLiteral("/hires"), scale);
        if (!writer.write_all()) {
            for (const QString& e : writer.errors())
                err << "make_default_tileset: " << e << "\n";
            return 1;
        }
    }
    return 0;
}
