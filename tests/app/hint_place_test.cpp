// A toolbar hint stays whole on the screen wherever the window stands: the Exit button's
// hint of a window at the screen's right edge moves left, one near the bottom goes above
// the pointer.
#include <gtest/gtest.h>

#include "app/window_policy/hint_place.h"

namespace velmora {
namespace {

TEST(HintPlace, StaysWholeOnTheScreen) {
    const ScreenArea screen{0, 0, 1024, 768};
    const ScreenArea right{1024, 0, 1280, 1024};  // the second of two monitors
    constexpr int Below = 20;
    constexpr int W = 96;
    constexpr int H = 18;
    struct Case {
        const char* what;
        ScreenArea screen;
        int pointerX, pointerY;
        int x, y;
    } cases[] = {
        {"in the open: below the pointer", screen, 100, 40, 100, 60},
        {"Exit at the screen's right edge", screen, 1010, 40, 928, 60},
        {"a window hanging past the right edge", screen, 1100, 40, 928, 60},
        {"a window off the left edge", screen, -30, 40, 0, 60},
        {"near the bottom: above the pointer", screen, 100, 740, 100, 720},
        {"a window above the top", screen, 100, -60, 100, 0},
        {"on the second monitor, at its right edge", right, 2290, 30, 2208, 50},
        {"on the second monitor, at its left edge", right, 1030, 30, 1030, 50},
    };
    for (const Case& c : cases) {
        const ScreenArea place = HintPlace(c.pointerX, c.pointerY, Below, W, H, c.screen);
        EXPECT_EQ(place.x, c.x) << c.what;
        EXPECT_EQ(place.y, c.y) << c.what;
        EXPECT_GE(place.x, c.screen.x) << c.what;
        EXPECT_LE(place.x + W, c.screen.x + c.screen.w) << c.what;
        EXPECT_LE(place.y + H, c.screen.y + c.screen.h) << c.what;
    }
}

}  // namespace
}  // namespace velmora
