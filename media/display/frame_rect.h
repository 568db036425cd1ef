#pragma once

namespace velmora {

// A rectangle of the 800 x 600 frame, in frame pixels: x <= px < x + w, y <= py < y + h.
struct FrameRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

}  // namespace velmora
