#pragma once

#include <cstdint>
#include <string>

namespace velmora {

struct TRect {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;

    bool operator==(const TRect&) const = default;
};

// The clickable, glowing web-link line of the title and help screens.
struct TWebLink {
    TRect LinkRect{};
    std::string LinkText;
    bool LinkShown = true;
    bool LinkHover = false;
    int32_t LinkGlow = 160;
    int32_t LinkGlowStep = 5;

    bool operator==(const TWebLink&) const = default;

    // The title and help screens centre the link on this point.
    static constexpr int32_t CentreX = 400;
    static constexpr int32_t CentreY = 580;

    // Centres the box of a text of that size on the link's point.
    void Place(int32_t width, int32_t height) {
        LinkRect.Left = CentreX - width / 2;
        LinkRect.Right = CentreX + width / 2;
        LinkRect.Top = CentreY - height / 2;
        LinkRect.Bottom = CentreY + height / 2;
    }

    // Whether (x, y) lies on the link as last drawn, bounds included.
    bool Contains(int32_t x, int32_t y) const {
        return LinkShown && LinkRect.Left <= x && x <= LinkRect.Right && LinkRect.Top <= y &&
               y <= LinkRect.Bottom;
    }
};

}  // namespace velmora
