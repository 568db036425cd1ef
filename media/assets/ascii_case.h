#pragma once

// Case-insensitive handling of asset names. The names are ASCII, so folding A-Z is the whole
// of the host's case rules that matter here.

#include <cstddef>
#include <string_view>

namespace velmora {

constexpr char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

constexpr bool SameTextAscii(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    }
    return true;
}

}  // namespace velmora
