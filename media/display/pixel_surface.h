#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "media/display/draw_mask.h"
#include "media/display/pixel_format.h"

namespace velmora {

// A surface of raw pixels, one 32-bit word each whatever the format, top row first.
struct PixelSurface {
    int Width = 0;
    int Height = 0;
    SurfaceFormat Format = SurfaceFormat::Xrgb8888;
    std::vector<uint32_t> Pixels;
    bool Exists = false;
    bool Lost = false;
    // While set, drawing changes only the pixels of the mask's cells: a frame drawn in parts
    // gets there exactly the pixels a whole drawing gives, and keeps the rest as it was.
    const DrawMask* Mask = nullptr;

    bool Drawable() const { return Exists && !Lost; }
    uint32_t* Row(int y) {
        return Pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(Width);
    }
    const uint32_t* Row(int y) const {
        return Pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(Width);
    }
    // Whether drawing may change any pixel of row y within [from, to).
    bool Touches(int y, int from, int to) const {
        bool any = false;
        ForEachRun(y, from, to, [&](int, int) { any = true; });
        return any;
    }
    // Calls fn(left, right) for each run left <= x < right of row y, within [from, to), that
    // drawing may change: cut at the surface's edges and to the mask.
    template <typename Fn>
    void ForEachRun(int y, int from, int to, Fn&& fn) const {
        from = std::max(from, 0);
        to = std::min(to, Width);
        if (from >= to || y < 0 || y >= Height) return;
        if (Mask == nullptr) {
            fn(from, to);
            return;
        }
        for (const PixelRun& run : Mask->Runs(y)) {
            const int left = std::max(run.left, from);
            const int right = std::min(run.right, to);
            if (left < right) fn(left, right);
        }
    }
};

}  // namespace velmora
