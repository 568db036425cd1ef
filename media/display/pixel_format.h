#pragma once

#include <cstdint>

#include "engine/rgb.h"

namespace velmora {

// The back surface's pixel layouts: the desktop's 32-bit XRGB in a window (and headless),
// 16-bit RGB 5:6:5 in full screen.
enum class SurfaceFormat : uint8_t { Xrgb8888, Rgb565 };

// A canvas colour: 24-bit RGB with red in the low byte.
using TColor = uint32_t;

constexpr Rgb ColorToRgb(TColor color) {
    return Rgb{static_cast<uint8_t>(color & 0xFF), static_cast<uint8_t>((color >> 8) & 0xFF),
               static_cast<uint8_t>((color >> 16) & 0xFF)};
}

// The raw pixel value of a colour in a format. 16-bit colour keeps the high bits of each
// channel, as a 16-bit display would.
constexpr uint32_t RgbToPixel(Rgb c, SurfaceFormat format) {
    if (format == SurfaceFormat::Rgb565) {
        return (uint32_t{c.r} >> 3 << 11) | (uint32_t{c.g} >> 2 << 5) | (uint32_t{c.b} >> 3);
    }
    return (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | uint32_t{c.b};
}

// The colour a raw pixel shows. A 16-bit channel is widened by repeating its high bits, so
// white stays white and black black.
constexpr Rgb PixelToRgb(uint32_t pixel, SurfaceFormat format) {
    if (format == SurfaceFormat::Rgb565) {
        const uint32_t r5 = (pixel >> 11) & 0x1F;
        const uint32_t g6 = (pixel >> 5) & 0x3F;
        const uint32_t b5 = pixel & 0x1F;
        return Rgb{static_cast<uint8_t>((r5 << 3) | (r5 >> 2)),
                   static_cast<uint8_t>((g6 << 2) | (g6 >> 4)),
                   static_cast<uint8_t>((b5 << 3) | (b5 >> 2))};
    }
    return Rgb{static_cast<uint8_t>((pixel >> 16) & 0xFF),
               static_cast<uint8_t>((pixel >> 8) & 0xFF), static_cast<uint8_t>(pixel & 0xFF)};
}

}  // namespace velmora
