#pragma once

#include <cstdint>

#include "engine/rgb.h"

namespace velmora {

// The grey of the well and picture frames and of the picture's cover blocks.
inline constexpr Rgb FrameColor{160, 160, 160};
// The message box over the well.
inline constexpr Rgb MessageColor{0, 120, 80};
// The dot that marks an empty well cell.
inline constexpr Rgb EmptyDotColor{68, 68, 68};

// The bevel shades of a block: each channel times 1.2 (held at 255) and divided by 1.2,
// rounded to the nearest integer.
Rgb LightShade(Rgb base);
Rgb DarkShade(Rgb base);

// A cell of the row being removed, at fade step ticks: each channel loses a tenth of its
// value per step, down to 0.
Rgb FadedColour(Rgb base, int32_t ticks);

}  // namespace velmora
