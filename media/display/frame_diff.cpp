#include "media/display/frame_diff.h"

#include <algorithm>
#include <cstring>

namespace velmora {

FrameDiff::FrameDiff(int width, int height)
    : width_(width),
      height_(height),
      columns_((width + TileWidth - 1) / TileWidth),
      dirty_(static_cast<size_t>(columns_), 0),
      open_(static_cast<size_t>(columns_), -1) {}

std::size_t FrameDiff::MaxRects() const {
    const int rows = (height_ + TileHeight - 1) / TileHeight;
    // At most one span starts in every other column of a tile row.
    return static_cast<size_t>((columns_ + 1) / 2) * static_cast<size_t>(rows);
}

void FrameDiff::Find(const uint32_t* now, const uint32_t* shown, std::vector<FrameRect>& out) {
    out.clear();
    std::fill(open_.begin(), open_.end(), -1);
    const size_t rowBytes = static_cast<size_t>(width_) * sizeof(uint32_t);
    for (int top = 0; top < height_; top += TileHeight) {
        const int bottom = std::min(top + TileHeight, height_);
        std::fill(dirty_.begin(), dirty_.end(), 0);
        bool any = false;
        for (int y = top; y < bottom; ++y) {
            const uint32_t* a = now + static_cast<std::ptrdiff_t>(y) * width_;
            const uint32_t* b = shown + static_cast<std::ptrdiff_t>(y) * width_;
            // Most rows of most frames are unchanged: one compare settles them.
            if (std::memcmp(a, b, rowBytes) == 0) continue;
            any = true;
            for (int c = 0; c < columns_; ++c) {
                if (dirty_[static_cast<size_t>(c)] != 0) continue;
                const int x = c * TileWidth;
                const int w = std::min(TileWidth, width_ - x);
                if (std::memcmp(a + x, b + x, static_cast<size_t>(w) * sizeof(uint32_t)) != 0) {
                    dirty_[static_cast<size_t>(c)] = 1;
                }
            }
        }
        int c = 0;
        while (c < columns_) {
            if (!any || dirty_[static_cast<size_t>(c)] == 0) {
                // A rectangle that does not continue in this tile row is finished.
                open_[static_cast<size_t>(c)] = -1;
                ++c;
                continue;
            }
            int end = c;
            while (end < columns_ && dirty_[static_cast<size_t>(end)] != 0)
                ++end;
            const int x = c * TileWidth;
            const int w = std::min(end * TileWidth, width_) - x;
            int& open = open_[static_cast<size_t>(c)];
            if (open >= 0 && out[static_cast<size_t>(open)].w == w &&
                out[static_cast<size_t>(open)].y + out[static_cast<size_t>(open)].h == top) {
                out[static_cast<size_t>(open)].h += bottom - top;
            } else {
                out.push_back(FrameRect{x, top, w, bottom - top});
                open = static_cast<int>(out.size()) - 1;
            }
            for (int k = c + 1; k < end; ++k)
                open_[static_cast<size_t>(k)] = -1;
            c = end;
        }
    }
}

}  // namespace velmora
