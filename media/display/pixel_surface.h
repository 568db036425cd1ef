#pragma once

#include <cstdint>
#include <vector>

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

    bool Drawable() const { return Exists && !Lost; }
    uint32_t* Row(int y) {
        return Pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(Width);
    }
    const uint32_t* Row(int y) const {
        return Pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(Width);
    }
};

}  // namespace velmora
