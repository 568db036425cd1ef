#include <gtest/gtest.h>

#include "media/display/dxdraw.h"

namespace velmora {
namespace {

struct OptionCase {
    TDXDrawOptions declared;
    TDXDrawOptions effective;
};

class EffectiveOptionsTest : public testing::TestWithParam<OptionCase> {};

TEST_P(EffectiveOptionsTest, FollowsTheDeclaredSet) {
    EXPECT_EQ(EffectiveOptions(GetParam().declared), GetParam().effective);
}

constexpr TDXDrawOptions Bits(std::initializer_list<TDXDrawOption> options) {
    TDXDrawOptions set = 0;
    for (TDXDrawOption o : options)
        set = static_cast<TDXDrawOptions>(set | OptionBit(o));
    return set;
}

INSTANTIATE_TEST_SUITE_P(
    Rules, EffectiveOptionsTest,
    testing::Values(
        // The designed set: windowed it keeps only the vertical-blank wait and centring.
        OptionCase{0x348C, Bits({doWaitVBlank, doCenter})},
        OptionCase{0x348D, Bits({doFullScreen, doAllowReboot, doWaitVBlank, doCenter})},
        // Full-screen-only options vanish in a window.
        OptionCase{Bits({doNoWindowChange, doAllowPalette256, doFlip, doStretch}),
                   Bits({doStretch})},
        // System memory rules out flipping even in full screen.
        OptionCase{Bits({doFullScreen, doFlip, doSystemMemory}),
                   Bits({doFullScreen, doSystemMemory})},
        // With 3-D, DirectX 7 mode excludes retained mode; hardware is always dropped.
        OptionCase{Bits({do3D, doDirectX7Mode, doRetainedMode, doHardware, doZBuffer}),
                   Bits({do3D, doDirectX7Mode, doZBuffer})},
        OptionCase{Bits({do3D, doRetainedMode, doSelectDriver}),
                   Bits({do3D, doRetainedMode, doSelectDriver})}));

TEST(DisplayOptionsTest, AssignedWhileReleasedTakeEffectAtOnce) {
    TDXDraw display;
    EXPECT_EQ(display.Options(), DesignedOptions);
    EXPECT_EQ(display.DisplayOptions(), Bits({doWaitVBlank, doCenter}));
    display.SetOptions(DesignedOptions | OptionBit(doFullScreen));
    EXPECT_EQ(display.DisplayOptions(),
              Bits({doFullScreen, doAllowReboot, doWaitVBlank, doCenter}));
}

TEST(DisplayOptionsTest, WhileOpenOnlyTheLiveOptionsChangeUntilRelease) {
    TDXDraw display;
    display.InitDisplay();
    display.SetOptions(Bits({doFullScreen, doStretch}));
    // doStretch follows at once; doFullScreen waits and doWaitVBlank, doCenter are gone.
    EXPECT_EQ(display.DisplayOptions(), Bits({doStretch}));
    EXPECT_EQ(display.Format(), SurfaceFormat::Xrgb8888);
    display.ReleaseDisplay();
    EXPECT_EQ(display.DisplayOptions(), Bits({doFullScreen, doStretch}));
}

}  // namespace
}  // namespace velmora
