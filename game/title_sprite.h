#pragma once

#include <array>
#include <cstdint>

#include "engine/random_source.h"

namespace velmora {

// One figure falling and turning over the title screen.
struct TTitleSprite {
    uint8_t Image = 0;  // figure 0 to 6
    int32_t X = 0;      // centre column
    int32_t Y = 0;      // centre row
    uint8_t Speed = 0;  // pixels fallen per tick
    uint8_t Size = 0;   // drawn width and height
    uint8_t Angle = 0;  // in 256ths of a turn

    bool operator==(const TTitleSprite&) const = default;
};

using TitleSpriteSet = std::array<TTitleSprite, 15>;

// The sprites as the main window's creation sets them: fifteen fixed columns, spread over
// the whole height at once.
inline void FillTitleSprites(TitleSpriteSet& sprites, RandomSource& random) {
    for (int n = 1; n <= 15; ++n) {
        TTitleSprite& s = sprites[static_cast<size_t>(n - 1)];
        s.X = 50 * n;
        s.Y = random.Random(600);
        s.Speed = static_cast<uint8_t>(random.Random(7) + 1);
        s.Size = static_cast<uint8_t>(random.Random(80) + 40);
        s.Image = static_cast<uint8_t>(random.Random(7));
        s.Angle = static_cast<uint8_t>(random.Random(256));
    }
}

}  // namespace velmora
