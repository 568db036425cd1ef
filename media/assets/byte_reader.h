/*
 * Reads little-endian integers and byte tags at offsets within a span, for the asset decoders'
 * header parsing.
 */
#pragma once

// Little-endian reads from a byte span; callers check the bounds before reading.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace velmora::bytes {

inline uint16_t U16(std::span<const uint8_t> b, size_t at) {
    // The second byte is promoted to int before the shift, so its bits are not lost.
    return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}

inline uint32_t U32(std::span<const uint8_t> b, size_t at) {
    return uint32_t{b[at]} | (uint32_t{b[at + 1]} << 8) | (uint32_t{b[at + 2]} << 16) |
           (uint32_t{b[at + 3]} << 24);
}

inline int32_t I32(std::span<const uint8_t> b, size_t at) {
    // Reinterprets the unsigned word as two's complement: the bytes FF FF FF FF give -1.
    return static_cast<int32_t>(U32(b, at));
}

inline bool Tag(std::span<const uint8_t> b, size_t at, std::string_view tag) {
    for (size_t i = 0; i < tag.size(); ++i) {
        if (b[at + i] != static_cast<uint8_t>(tag[i])) return false;
    }
    return true;
}

}  // namespace velmora::bytes
