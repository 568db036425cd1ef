#pragma once

#include <cstdint>
#include <string>

namespace velmora {

struct TRect {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;
};

// The clickable, glowing web-link line of the title and help screens.
struct TWebLink {
    TRect LinkRect{};
    std::string LinkText;
    bool LinkShown = true;
    bool LinkHover = false;
    int32_t LinkGlow = 160;
    int32_t LinkGlowStep = 5;

    // Whether (x, y) lies on the link as last drawn, bounds included.
    bool Contains(int32_t x, int32_t y) const {
        return LinkShown && LinkRect.Left <= x && x <= LinkRect.Right && LinkRect.Top <= y &&
               y <= LinkRect.Bottom;
    }
};

}  // namespace velmora
