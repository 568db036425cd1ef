#pragma once

#include <cstdint>

namespace velmora {

// An RGB colour of three unsigned bytes.
struct Rgb {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;

    friend constexpr bool operator==(Rgb, Rgb) = default;

    // The canvas takes colours as 24-bit values with red in the low byte.
    constexpr uint32_t ToColorRef() const {
        return uint32_t{r} | (uint32_t{g} << 8) | (uint32_t{b} << 16);
    }
};

}  // namespace velmora
