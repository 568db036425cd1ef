#include "app/window_policy/visible_place.h"

#include <algorithm>

namespace velmora {
namespace {

// The part of the frame's top that holds the title bar, to be grabbed with the pointer.
constexpr int TitleBarHeight = 24;

int Overlap(int a, int aLength, int b, int bLength) {
    return std::max(0, std::min(a + aLength, b + bLength) - std::max(a, b));
}

}  // namespace

std::optional<ScreenArea> VisiblePlace(int left, int top, int width, int height,
                                       std::span<const ScreenArea> monitors) {
    const ScreenArea* best = nullptr;
    long bestArea = 0;
    for (const ScreenArea& m : monitors) {
        const long area =
            static_cast<long>(Overlap(left, width, m.x, m.w)) * Overlap(top, height, m.y, m.h);
        if (area > bestArea) {
            bestArea = area;
            best = &m;
        }
    }
    if (best == nullptr) return std::nullopt;
    // The title bar's row as the monitors show it: it may run across two side by side.
    int titleWidth = 0;
    for (const ScreenArea& m : monitors) {
        if (top >= m.y && top + TitleBarHeight <= m.y + m.h) {
            titleWidth += Overlap(left, width, m.x, m.w);
        }
    }
    // Most of its width counts as three quarters of it.
    if (titleWidth > 0 && titleWidth >= width * 3 / 4) return ScreenArea{left, top, width, height};
    const ScreenArea& m = *best;
    // Moved in as little as that takes: the whole width where it fits, the top on the
    // monitor (never above it), the left edge first where the window is wider.
    const int x = std::max(std::min(left, m.x + m.w - width), m.x);
    const int y = std::max(std::min(top, m.y + m.h - height), m.y);
    return ScreenArea{x, y, width, height};
}

}  // namespace velmora
