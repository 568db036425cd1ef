#pragma once

namespace velmora {

// Plain figures of the window shell's arithmetic, in desktop pixels, free of any video
// library so that the rules built on them run in plain tests.

struct ScreenArea {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

// The window manager's frame around the client area.
struct FrameBorders {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

}  // namespace velmora
