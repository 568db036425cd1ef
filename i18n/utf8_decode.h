#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace velmora {

// One character read from UTF-8 text.
struct Utf8Char {
    uint32_t point = 0xFFFD;  // U+FFFD when not valid
    size_t length = 1;        // bytes it takes; a byte that starts no valid character takes 1
    bool valid = false;
};

// The character that starts at text[at] (at < text.size()). Only the shortest form of a code
// point up to U+10FFFF is valid: an overlong form would let a byte such as '/' or a control
// pass a check made on the decoded text under another spelling. Surrogates are valid only
// when allowed (text that came from UTF-16 with unpaired ones keeps them).
constexpr Utf8Char DecodeUtf8At(std::string_view text, size_t at, bool allowSurrogates = false) {
    const auto b0 = static_cast<uint8_t>(text[at]);
    if (b0 < 0x80) return Utf8Char{b0, 1, true};
    size_t extra = 0;
    uint32_t point = 0;
    uint32_t least = 0;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        extra = 1, point = b0 & 0x1Fu, least = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        extra = 2, point = b0 & 0x0Fu, least = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        extra = 3, point = b0 & 0x07u, least = 0x10000;
    } else {
        return Utf8Char{};
    }
    for (size_t k = 1; k <= extra; ++k) {
        if (at + k >= text.size()) return Utf8Char{};
        const auto b = static_cast<uint8_t>(text[at + k]);
        if ((b & 0xC0) != 0x80) return Utf8Char{};
        point = (point << 6) | (b & 0x3Fu);
    }
    const bool surrogate = point >= 0xD800 && point <= 0xDFFF;
    if (point < least || point > 0x10FFFF || (surrogate && !allowSurrogates)) return Utf8Char{};
    return Utf8Char{point, extra + 1, true};
}

}  // namespace velmora
