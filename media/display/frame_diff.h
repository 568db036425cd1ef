#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "media/display/draw_mask.h"
#include "media/display/frame_rect.h"

namespace velmora {

// Finds where a new frame differs from the one the window shows, as a few rectangles to send
// instead of the whole frame. The frame is cut into tiles of TileWidth x TileHeight pixels;
// every tile holding a changed pixel is covered, neighbouring changed tiles of a tile row join
// into one span, and equal spans of consecutive tile rows into one rectangle.
class FrameDiff {
  public:
    static constexpr int TileWidth = 32;
    static constexpr int TileHeight = 16;

    // For frames of width x height pixels; reserves every buffer the search needs, so finding
    // the changes never allocates.
    FrameDiff(int width, int height);

    // The changed rectangles of `now` against `shown` (both width x height, top row first;
    // a row of `shown` starts shownPitch pixels after the one above, so it may be a part of a
    // larger picture), appended to `out` after clearing it. `out` must have been reserved
    // with MaxRects().
    void Find(const uint32_t* now, const uint32_t* shown, int shownPitch,
              std::vector<FrameRect>& out);
    void Find(const uint32_t* now, const uint32_t* shown, std::vector<FrameRect>& out) {
        Find(now, shown, width_, out);
    }
    // For a frame drawn again only in the mask's cells, and nearly all of them changed (turning
    // figures): the tiles holding one, as rectangles, without comparing. Comparing them would
    // read twice what sending them copies once.
    void Cover(const DrawMask& mask, std::vector<FrameRect>& out);

    // The most rectangles Find or Cover can produce.
    size_t MaxRects() const;

  private:
    // Compares the tiles marked in candidates_, or with compare false takes them all.
    void Search(const uint32_t* now, const uint32_t* shown, int shownPitch, bool compare,
                std::vector<FrameRect>& out);

    int width_;
    int height_;
    int columns_;
    int rows_;
    std::vector<uint8_t> candidates_;  // the tiles to compare, a tile row after another
    std::vector<uint8_t> dirty_;       // one tile row's changed columns
    // Rectangles still growing downwards: index into the output per starting column, or -1.
    std::vector<int> open_;
};

}  // namespace velmora
