#pragma once

#include <cstdint>
#include <vector>

#include "media/display/frame_rect.h"

struct SDL_Surface;

namespace velmora {

// Where a frame lands on a target surface: the frame's size, and its place and size there.
struct FramePlacement {
    int surfaceW = 0;
    int surfaceH = 0;
    int frameW = 0;
    int frameH = 0;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const FramePlacement&) const = default;
};

// The largest placement of the frame's shape that fits the surface, centred.
FramePlacement FitCentred(int surfaceW, int surfaceH, int frameW, int frameH);

// Draws an XRGB frame onto an SDL surface at a placement: by plain copies when the size is
// a whole multiple of the frame's, else through a bilinear filter. The filter's tables are
// made when the placement changes (a mode switch, a zoom change), never per frame.
class FrameScaler {
  public:
    // Returns whether the placement changed.
    bool Place(const FramePlacement& placement);
    const FramePlacement& At() const { return at_; }
    // Draws the part of the placed frame inside surface rectangle x0 <= x < x1,
    // y0 <= y < y1, which must lie within the placement and the surface (locked if it must).
    void Draw(const uint32_t* frame, SDL_Surface* surface, int x0, int y0, int x1, int y1);
    // The surface rectangle that shows a frame rectangle (widened by the filter's reach),
    // clipped to the frame and the surface; false when nothing is left.
    bool MapRect(const FrameRect& r, int& x0, int& y0, int& x1, int& y1) const;
    // Surface coordinates to frame pixels; left of or above the frame gives -1.
    void ToFrame(int surfaceX, int surfaceY, int& x, int& y) const;

  private:
    // Source row `row` scaled across for the placed columns x0 to x1 - 1.
    const uint32_t* Across(const uint32_t* frame, int row, int x0, int x1);

    FramePlacement at_;
    int factor_ = 1;  // the whole enlargement, or 0 when the filter scales
    // For each placed column and row: the first of the two source pixels and the weight (of
    // 256) of the second.
    std::vector<int> colIndex_;
    std::vector<uint16_t> colWeight_;
    std::vector<int> rowIndex_;
    std::vector<uint16_t> rowWeight_;
    // Source rows scaled across, by source row, while a region is drawn; the row written.
    std::vector<uint32_t> across_[2];
    int acrossRow_[2] = {-1, -1};
    std::vector<uint32_t> row_;
};

}  // namespace velmora
