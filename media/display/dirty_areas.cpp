#include "media/display/dirty_areas.h"

#include <algorithm>

namespace velmora {

void DirtyAreas::Mark(const FrameRect& r) {
    const int x0 = std::max(r.x, 0);
    const int y0 = std::max(r.y, 0);
    const int x1 = std::min(r.x + r.w, SurfaceWidth);
    const int y1 = std::min(r.y + r.h, SurfaceHeight);
    if (x0 >= x1 || y0 >= y1) return;
    empty_ = false;
    for (int row = y0 / CellHeight; row <= (y1 - 1) / CellHeight; ++row) {
        uint8_t* cells = cells_.data() + static_cast<size_t>(row * Columns);
        std::fill(cells + x0 / CellWidth, cells + (x1 - 1) / CellWidth + 1, 1);
        // The row's runs, made again from its cells.
        PixelRun* runs = runs_.data() + static_cast<size_t>(row) * MaxRuns;
        uint8_t count = 0;
        int c = 0;
        while (c < Columns) {
            if (cells[c] == 0) {
                ++c;
                continue;
            }
            const int begin = c;
            while (c < Columns && cells[c] != 0)
                ++c;
            runs[count++] = PixelRun{begin * CellWidth, c * CellWidth};
        }
        counts_[static_cast<size_t>(row)] = count;
    }
}

void DirtyAreas::Clear() {
    if (empty_) return;
    cells_.fill(0);
    counts_.fill(0);
    empty_ = true;
}

std::span<const FrameRect> DirtyAreas::Rects() {
    size_t count = 0;
    // Each run of the row above, and the rectangle that ends with it.
    std::span<const PixelRun> above;
    std::array<size_t, MaxRuns> aboveRect{};
    std::array<size_t, MaxRuns> rowRect{};
    for (int row = 0; row < Rows; ++row) {
        const std::span<const PixelRun> runs = Runs(row * CellHeight);
        size_t k = 0;
        for (size_t j = 0; j < runs.size(); ++j) {
            const PixelRun& run = runs[j];
            // The runs of both rows are ordered left to right.
            while (k < above.size() && above[k].left < run.left)
                ++k;
            if (k < above.size() && above[k].left == run.left && above[k].right == run.right) {
                rects_[aboveRect[k]].h += CellHeight;
                rowRect[j] = aboveRect[k];
            } else {
                rects_[count] =
                    FrameRect{run.left, row * CellHeight, run.right - run.left, CellHeight};
                rowRect[j] = count++;
            }
        }
        above = runs;
        aboveRect = rowRect;
    }
    return std::span(rects_.data(), count);
}

}  // namespace velmora
