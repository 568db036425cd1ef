/*
 * Reduces a frame to send rectangles in one top-to-bottom pass over the tile rows. Find makes
 * every tile a candidate and compares pixels, while Cover makes only the tiles under a DrawMask
 * candidates and takes them as changed; both go through Search. The buffers are sized once by the
 * constructor and reused by every call, so calls must not overlap.
 */
#include "media/display/frame_diff.h"

#include <algorithm>
#include <cstring>

namespace velmora {

// For 800 x 600 this gives 25 tile columns and 38 tile rows, the last only 8 pixels high, since
// 600 = 37 x 16 + 8.
FrameDiff::FrameDiff(int width, int height)
    : width_(width),
      height_(height),
      columns_((width + TileWidth - 1) / TileWidth),
      rows_((height + TileHeight - 1) / TileHeight),
      candidates_(static_cast<size_t>(columns_) * static_cast<size_t>(rows_), 1),
      dirty_(static_cast<size_t>(columns_), 0),
      open_(static_cast<size_t>(columns_), -1) {}

// For 25 columns and 38 tile rows: 13 x 38 = 494.
std::size_t FrameDiff::MaxRects() const {
    // At most one span starts in every other column of a tile row.
    return static_cast<size_t>((columns_ + 1) / 2) * static_cast<size_t>(rows_);
}

void FrameDiff::Find(const uint32_t* now, const uint32_t* shown, int shownPitch,
                     std::vector<FrameRect>& out) {
    std::fill(candidates_.begin(), candidates_.end(), 1);
    Search(now, shown, shownPitch, true, out);
}

void FrameDiff::Cover(const DrawMask& mask, std::vector<FrameRect>& out) {
    std::fill(candidates_.begin(), candidates_.end(), 0);
    for (int r = 0; r < DrawMask::Rows; ++r) {
        // Each marked cell sets the tile that holds its top-left pixel. A cell whose tile row lies
        // past the last ends the scan, and one whose tile column lies past the last is skipped.
        const int row = r * DrawMask::CellHeight / TileHeight;
        if (row >= rows_) break;
        for (int c = 0; c < DrawMask::Columns; ++c) {
            const int column = c * DrawMask::CellWidth / TileWidth;
            if (mask.Marked(c, r) && column < columns_) {
                candidates_[static_cast<size_t>(row) * columns_ + column] = 1;
            }
        }
    }
    Search(nullptr, nullptr, 0, false, out);
}

void FrameDiff::Search(const uint32_t* now, const uint32_t* shown, int shownPitch, bool compare,
                       std::vector<FrameRect>& out) {
    // The output is rebuilt and open_ reset, so no rectangle from an earlier call can be extended.
    out.clear();
    std::fill(open_.begin(), open_.end(), -1);
    for (int top = 0; top < height_; top += TileHeight) {
        const int bottom = std::min(top + TileHeight, height_);
        const uint8_t* marks =
            candidates_.data() + static_cast<size_t>(top / TileHeight) * columns_;
        std::fill(dirty_.begin(), dirty_.end(), 0);
        bool any = false;
        // Without comparing, the candidate marks stand as the changed tiles.
        if (!compare) {
            std::copy(marks, marks + columns_, dirty_.begin());
            any = true;
        }
        for (int y = top; compare && y < bottom; ++y) {
            const uint32_t* a = now + static_cast<std::ptrdiff_t>(y) * width_;
            const uint32_t* b = shown + static_cast<std::ptrdiff_t>(y) * shownPitch;
            // Each run of tiles to compare is settled by one compare when unchanged, as most
            // rows of most frames are.
            ForEachMarkedRun(marks, columns_, [&](int c, int end) {
                const int x = c * TileWidth;
                const size_t bytes =
                    static_cast<size_t>(std::min(end * TileWidth, width_) - x) * sizeof(uint32_t);
                if (std::memcmp(a + x, b + x, bytes) == 0) return;
                any = true;
                for (int k = c; k < end; ++k) {
                    // A tile already found changed on an earlier pixel row of this tile row needs
                    // no further compare.
                    if (dirty_[static_cast<size_t>(k)] != 0) continue;
                    const int tx = k * TileWidth;
                    const int w = std::min(TileWidth, width_ - tx);
                    if (std::memcmp(a + tx, b + tx, static_cast<size_t>(w) * sizeof(uint32_t)) != 0)
                        dirty_[static_cast<size_t>(k)] = 1;
                }
            });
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
            // An open rectangle grows only when the span starts in the same column, has the same
            // width and meets its bottom edge. For example, columns 2 to 4 changed in tile rows 0
            // and 1 give one rectangle: x 64, y 0, w 96, h 32.
            if (open >= 0 && out[static_cast<size_t>(open)].w == w &&
                out[static_cast<size_t>(open)].y + out[static_cast<size_t>(open)].h == top) {
                out[static_cast<size_t>(open)].h += bottom - top;
            } else {
                out.push_back(FrameRect{x, top, w, bottom - top});
                open = static_cast<int>(out.size()) - 1;
            }
            // Columns inside the span cannot start a rectangle that continues below it, so their
            // open entries are dropped.
            for (int k = c + 1; k < end; ++k)
                open_[static_cast<size_t>(k)] = -1;
            c = end;
        }
    }
}

}  // namespace velmora
