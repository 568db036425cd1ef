/*
 * Checks that SetFullScreen switches FullScreen and the surface format at once while the display
 * is released, Rgb565 for full screen and Xrgb8888 windowed. While the display is open, the
 * request only shows in FullScreenAsked until ReleaseDisplay, and the new format comes with the
 * next InitDisplay.
 */
#include <gtest/gtest.h>

#include "media/display/dxdraw.h"

namespace velmora {
namespace {

TEST(FullScreenSettingTest, WhileReleasedTheModeFollowsAtOnce) {
    TDXDraw display;
    EXPECT_FALSE(display.FullScreen());
    display.SetFullScreen(true);
    EXPECT_TRUE(display.FullScreen());
    EXPECT_EQ(display.Format(), SurfaceFormat::Rgb565);
    display.SetFullScreen(false);
    EXPECT_FALSE(display.FullScreen());
    EXPECT_EQ(display.Format(), SurfaceFormat::Xrgb8888);
}

TEST(FullScreenSettingTest, WhileOpenTheModeWaitsForTheRelease) {
    TDXDraw display;
    display.InitDisplay();
    display.SetFullScreen(true);
    EXPECT_TRUE(display.FullScreenAsked());
    EXPECT_FALSE(display.FullScreen());
    EXPECT_EQ(display.Format(), SurfaceFormat::Xrgb8888);
    display.ReleaseDisplay();
    EXPECT_TRUE(display.FullScreen());
    display.InitDisplay();
    EXPECT_EQ(display.Format(), SurfaceFormat::Rgb565);
}

}  // namespace
}  // namespace velmora
