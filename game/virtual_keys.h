#pragma once

#include <cstdint>

namespace velmora {

// Key codes as the key table and the input assignments name them (the classic desktop
// virtual-key numbering).
namespace vk {
constexpr uint16_t Return = 13;
constexpr uint16_t Shift = 16;
constexpr uint16_t Control = 17;
constexpr uint16_t Menu = 18;  // Alt
constexpr uint16_t Escape = 27;
constexpr uint16_t Space = 32;
constexpr uint16_t Left = 37;
constexpr uint16_t Up = 38;
constexpr uint16_t Right = 39;
constexpr uint16_t Down = 40;
constexpr uint16_t Digit0 = 48;   // '0' to '9' are 48 to 57
constexpr uint16_t LetterA = 65;  // 'A' to 'Z' are 65 to 90
constexpr uint16_t Numpad0 = 96;  // numeric pad 0 to 9 are 96 to 105
constexpr uint16_t F1 = 112;      // F1 to F12 are 112 to 123

constexpr uint16_t Letter(char c) {
    return static_cast<uint16_t>(LetterA + (c - 'A'));
}
constexpr uint16_t Function(int n) {
    return static_cast<uint16_t>(F1 + n - 1);
}
}  // namespace vk

// The modifiers held with a key press.
struct ShiftState {
    bool shift = false;
    bool alt = false;
    bool ctrl = false;
};

}  // namespace velmora
