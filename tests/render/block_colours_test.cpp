/*
 * Checks LightShade and DarkShade against every colour the game draws blocks, frames and messages
 * in, and checks FadedColour's steps to black.
 */
#include <gtest/gtest.h>

#include "engine/stakko_engine.h"
#include "render/block_colours.h"

namespace velmora {
namespace {

struct ShadeCase {
    Rgb base;
    Rgb light;
    Rgb dark;
};

class ShadeTest : public testing::TestWithParam<ShadeCase> {};

TEST_P(ShadeTest, LightAndDarkShades) {
    EXPECT_EQ(LightShade(GetParam().base), GetParam().light);
    EXPECT_EQ(DarkShade(GetParam().base), GetParam().dark);
}

// For base {0,120,160}, light is {0,144,192}, about 1.2 times, and dark is {0,100,133}, about 5/6
// rounded. In the last row, 230 × 1.2 = 276 is held at 255.
INSTANTIATE_TEST_SUITE_P(
    EveryBlockColour, ShadeTest,
    testing::Values(ShadeCase{FrameColor, {0xC0, 0xC0, 0xC0}, {0x85, 0x85, 0x85}},
                    ShadeCase{KindColors[1], {0x00, 0xC0, 0x00}, {0x00, 0x85, 0x00}},
                    ShadeCase{KindColors[2], {0xC0, 0xC0, 0x00}, {0x85, 0x85, 0x00}},
                    ShadeCase{KindColors[3], {0xC0, 0x00, 0x00}, {0x85, 0x00, 0x00}},
                    ShadeCase{KindColors[4], {0xC0, 0x00, 0xC0}, {0x85, 0x00, 0x85}},
                    ShadeCase{KindColors[5], {0x00, 0x90, 0xC0}, {0x00, 0x64, 0x85}},
                    ShadeCase{KindColors[6], {0x00, 0xC0, 0xC0}, {0x00, 0x85, 0x85}},
                    ShadeCase{KindColors[7], {0x90, 0x90, 0x90}, {0x64, 0x64, 0x64}},
                    ShadeCase{MessageColor, {0x00, 0x90, 0x60}, {0x00, 0x64, 0x43}},
                    // Far above any colour the game uses: held at white.
                    ShadeCase{{255, 230, 10}, {255, 255, 12}, {213, 192, 8}}));

// Step 1 takes 120 to 108 and 160 to 144, and step 5 halves each value. From step 10 on, the
// colour stays black and never goes below zero.
TEST(FadeTest, EachStepTakesATenth) {
    const struct {
        int32_t step;
        Rgb faded;
    } cases[] = {{0, {0, 120, 160}}, {1, {0, 108, 144}}, {5, {0, 60, 80}},
                 {9, {0, 12, 16}},   {10, {0, 0, 0}},    {11, {0, 0, 0}}};
    for (const auto& c : cases)
        EXPECT_EQ(FadedColour(KindColors[5], c.step), c.faded) << c.step;
}

}  // namespace
}  // namespace velmora
