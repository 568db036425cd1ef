/*
 * Derives block shades and fades from a base colour, with every channel rounded and held within 0
 * to 255.
 */
#include "render/block_colours.h"

#include <algorithm>
#include <cmath>

namespace velmora {
namespace {

uint8_t Channel(double value) {
    return static_cast<uint8_t>(std::clamp(std::lround(value), 0l, 255l));
}

}  // namespace

Rgb LightShade(Rgb base) {
    return Rgb{Channel(base.r * 1.2), Channel(base.g * 1.2), Channel(base.b * 1.2)};
}

Rgb DarkShade(Rgb base) {
    return Rgb{Channel(base.r / 1.2), Channel(base.g / 1.2), Channel(base.b / 1.2)};
}

Rgb FadedColour(Rgb base, int32_t ticks) {
    const auto fade = [ticks](uint8_t v) {
        // At tick 3, a channel of 200 loses round(60), giving 140; from tick 10 on, it is 0.
        return Channel(std::max(0.0, v - std::round(v / 10.0 * ticks)));
    };
    return Rgb{fade(base.r), fade(base.g), fade(base.b)};
}

}  // namespace velmora
