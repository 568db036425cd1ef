#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "game/screen_geometry.h"
#include "media/display/frame_rect.h"

namespace velmora {

// A run of pixels in a row: left <= x < right.
struct PixelRun {
    int left = 0;
    int right = 0;
};

// Calls fn(begin, end) for each run begin <= i < end of nonzero marks among count.
template <typename Fn>
void ForEachMarkedRun(const uint8_t* marks, int count, Fn&& fn) {
    int i = 0;
    while (i < count) {
        if (marks[i] == 0) {
            ++i;
            continue;
        }
        int end = i;
        while (end < count && marks[end] != 0)
            ++end;
        fn(i, end);
        i = end;
    }
}

// The parts of the 800 x 600 frame a frame drawn in parts may change: the cells of 16 x 8
// pixels that the given rectangles touch. Drawing under a mask changes only the pixels of its
// cells, each row as a few runs, so a frame is drawn once over all its parts, with no pixel
// drawn twice.
class DrawMask {
  public:
    static constexpr int CellWidth = 16;
    static constexpr int CellHeight = 8;
    static constexpr int Columns = SurfaceWidth / CellWidth;
    static constexpr int Rows = SurfaceHeight / CellHeight;

    void Clear();
    // Marks the cells the rectangle touches (the part on the frame).
    void Add(const FrameRect& r);
    // Makes the runs of every row; call after the last Add.
    void Finish();

    // Whether any pixel of the cell at column c, row r may change.
    bool Marked(int c, int r) const { return cells_[static_cast<size_t>(r * Columns + c)] != 0; }
    // The runs of pixel row y, left to right (none outside the frame).
    std::span<const PixelRun> Runs(int y) const {
        if (y < 0 || y >= SurfaceHeight) return {};
        const size_t r = static_cast<size_t>(y / CellHeight);
        return std::span(runs_.data() + r * MaxRuns, counts_[r]);
    }

  private:
    static constexpr size_t MaxRuns = (Columns + 1) / 2;
    std::array<uint8_t, static_cast<size_t>(Columns* Rows)> cells_{};
    std::array<uint8_t, static_cast<size_t>(Rows)> counts_{};
    std::array<PixelRun, MaxRuns* static_cast<size_t>(Rows)> runs_{};
};

}  // namespace velmora
