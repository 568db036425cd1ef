#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "media/display/dirty_areas.h"
#include "media/display/pixel_format.h"

namespace velmora {

// A surface of raw pixels, one 32-bit word each whatever the format, top row first, and the
// parts of it that drawing may change now.
struct PixelSurface {
    int Width = 0;
    int Height = 0;
    SurfaceFormat Format = SurfaceFormat::Xrgb8888;
    std::vector<uint32_t> Pixels;
    bool Exists = false;
    // Drawing changes only the pixels of these areas, the parts of the frame marked as
    // changed since it was last sent; everywhere else the surface keeps the frame sent.
    DirtyAreas Dirty;

    bool Drawable() const { return Exists; }
    uint32_t* Row(int y) {
        return Pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(Width);
    }
    const uint32_t* Row(int y) const {
        return Pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(Width);
    }
    // The raw value of a pixel; 0 when there is no surface or outside it.
    uint32_t At(int x, int y) const {
        if (!Exists || x < 0 || y < 0 || x >= Width || y >= Height) return 0;
        return Row(y)[x];
    }
    // The colour a pixel shows.
    Rgb RgbAt(int x, int y) const { return PixelToRgb(At(x, y), Format); }

    // Whether drawing may change any pixel of row y within [from, to).
    bool Touches(int y, int from, int to) const {
        bool any = false;
        ForEachRun(y, from, to, [&](int, int) { any = true; });
        return any;
    }
    // Calls fn(left, right) for each run left <= x < right of row y, within [from, to), that
    // drawing may change: cut at the surface's edges and to the dirty areas.
    template <typename Fn>
    void ForEachRun(int y, int from, int to, Fn&& fn) const {
        from = std::max(from, 0);
        to = std::min(to, Width);
        if (from >= to || y < 0 || y >= Height) return;
        for (const PixelRun& run : Dirty.Runs(y)) {
            const int left = std::max(run.left, from);
            const int right = std::min(run.right, to);
            if (left < right) fn(left, right);
        }
    }
};

}  // namespace velmora
