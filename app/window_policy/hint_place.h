#pragma once

#include "app/window_policy/window_geometry.h"

namespace velmora {

// Where a hint box of the given size goes for the pointer at (pointerX, pointerY), in desktop
// pixels: `below` pixels under the pointer and starting at it, as the system's tooltips do,
// but always whole on the screen area the window is on. Near the right edge it moves left as
// far as it must; near the bottom it goes above the pointer instead. A box larger than the
// screen starts at its left or top edge.
ScreenArea HintPlace(int pointerX, int pointerY, int below, int width, int height,
                     const ScreenArea& screen);

}  // namespace velmora
