#include "media/display/draw_mask.h"

#include <algorithm>

namespace velmora {

void DrawMask::Clear() {
    cells_.fill(0);
    counts_.fill(0);
}

void DrawMask::Add(const FrameRect& r) {
    const int x0 = std::max(r.x, 0);
    const int y0 = std::max(r.y, 0);
    const int x1 = std::min(r.x + r.w, SurfaceWidth);
    const int y1 = std::min(r.y + r.h, SurfaceHeight);
    if (x0 >= x1 || y0 >= y1) return;
    for (int row = y0 / CellHeight; row <= (y1 - 1) / CellHeight; ++row) {
        uint8_t* cells = cells_.data() + static_cast<size_t>(row * Columns);
        std::fill(cells + x0 / CellWidth, cells + (x1 - 1) / CellWidth + 1, 1);
    }
}

void DrawMask::Finish() {
    for (int row = 0; row < Rows; ++row) {
        const uint8_t* cells = cells_.data() + static_cast<size_t>(row * Columns);
        PixelRun* runs = runs_.data() + static_cast<size_t>(row) * MaxRuns;
        uint8_t count = 0;
        ForEachMarkedRun(cells, Columns, [&](int begin, int end) {
            runs[count++] = PixelRun{begin * CellWidth, end * CellWidth};
        });
        counts_[static_cast<size_t>(row)] = count;
    }
}

}  // namespace velmora
