#pragma once

#include <array>
#include <cstddef>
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

// The parts of the 800 x 600 frame that changed since it was last sent. Whoever changes a part
// of the frame marks it here (TDXDraw::MakeDirty); drawing on the back surface reaches only the
// marked parts, and presenting sends only them, then clears the marks.
//
// Marks are kept as cells of 16 x 8 pixels: a mark covers every cell it touches. A cell is
// always drawn whole, from the frame's first fill on, so it gets exactly the pixels a drawing
// of the whole frame gives.
class DirtyAreas {
  public:
    static constexpr int CellWidth = 16;
    static constexpr int CellHeight = 8;
    static constexpr int Columns = SurfaceWidth / CellWidth;
    static constexpr int Rows = SurfaceHeight / CellHeight;

    // Marks the cells the rectangle touches (its part on the frame; none for an empty one).
    void Mark(const FrameRect& r);
    void MarkAll() { Mark(FrameRect{0, 0, SurfaceWidth, SurfaceHeight}); }
    void Clear();
    bool Empty() const { return empty_; }
    bool Marked(int column, int row) const {
        return cells_[static_cast<size_t>(row * Columns + column)] != 0;
    }

    // The runs of pixel row y that drawing may change, left to right (none outside the frame).
    std::span<const PixelRun> Runs(int y) const {
        if (y < 0 || y >= SurfaceHeight) return {};
        const size_t row = static_cast<size_t>(y / CellHeight);
        return std::span(runs_.data() + row * MaxRuns, counts_[row]);
    }

    // The marked cells as rectangles to send: the runs of each cell row, each joined with the
    // same run of the rows below. Valid until the next Mark or Clear.
    std::span<const FrameRect> Rects();

  private:
    static constexpr size_t MaxRuns = (Columns + 1) / 2;
    static constexpr size_t MaxRects = MaxRuns * static_cast<size_t>(Rows);

    std::array<uint8_t, static_cast<size_t>(Columns* Rows)> cells_{};
    std::array<uint8_t, static_cast<size_t>(Rows)> counts_{};
    std::array<PixelRun, MaxRuns* static_cast<size_t>(Rows)> runs_{};
    std::array<FrameRect, MaxRects> rects_{};
    bool empty_ = true;
};

}  // namespace velmora
