#include "app/window_policy/hint_place.h"

#include <algorithm>

namespace velmora {

ScreenArea HintPlace(int pointerX, int pointerY, int below, int width, int height,
                     const ScreenArea& screen) {
    const int right = screen.x + screen.w;
    const int bottom = screen.y + screen.h;
    int x = std::min(pointerX, right - width);
    int y = pointerY + below;
    // Above the pointer, clear of it, when the box would run past the bottom.
    if (y + height > bottom) y = std::min(pointerY - 2, bottom) - height;
    x = std::max(x, screen.x);
    y = std::max(y, screen.y);
    return ScreenArea{x, y, width, height};
}

}  // namespace velmora
