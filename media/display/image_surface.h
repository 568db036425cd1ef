#pragma once

#include <cstdint>
#include <vector>

#include "media/assets/asset_catalogue.h"
#include "media/display/frame_rect.h"
#include "media/display/pixel_surface.h"

namespace velmora {

// An image item converted into the back surface's format, so that drawing it is a plain
// copy. Its key is the item's transparent colour converted the same way: keying compares
// converted values.
struct ImageSurface {
    const ImageItem* Item = nullptr;
    bool Loaded = false;  // converted since the display was opened
    int Width = 0;
    int Height = 0;
    int PatternWidth = 0;
    int PatternHeight = 0;
    int PatternCount = 0;
    std::vector<uint32_t> Pixels;
    bool Transparent = false;
    uint32_t Key = 0;
    // The smallest box holding every pixel other than the key: the figures are shapes on a
    // keyed ground, and a turned one need not visit the ground around its shape. The whole
    // image when it is not keyed; empty (right <= left) when it is all key.
    int OpaqueLeft = 0;
    int OpaqueTop = 0;
    int OpaqueRight = 0;
    int OpaqueBottom = 0;
};

void LoadImageSurface(ImageSurface& image, const ImageItem& item, SurfaceFormat format);

// 1:1 copy of a pattern with its top-left pixel at (x, y), cut at the surface edges.
void BlitImage(PixelSurface& target, const ImageSurface& image, int x, int y, int pattern);

// The pattern stretched to w x h, its point (cx * w, cy * h) on (x, y), turned clockwise by
// angle 256ths of a turn; nearest source pixel, no blending.
void BlitImageRotated(PixelSurface& target, const ImageSurface& image, int x, int y, int w, int h,
                      int pattern, double cx, double cy, int angle);

// A box holding every pixel BlitImageRotated with the same arguments changes on a surface of
// surfaceWidth x surfaceHeight; empty (w or h 0) when it changes none.
FrameRect ImageRotatedBox(const ImageSurface& image, int surfaceWidth, int surfaceHeight, int x,
                          int y, int w, int h, int pattern, double cx, double cy, int angle);

}  // namespace velmora
