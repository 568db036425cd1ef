#pragma once

#include <bitset>
#include <cstdint>

namespace velmora {

// The 36 input states: four directions and 32 buttons. A state is present while a key or
// joystick control bound to it is held.
enum InputState : uint8_t {
    InputUp = 0,
    InputDown = 1,
    InputLeft = 2,
    InputRight = 3,
    InputButton1 = 4,
    InputButton2 = 5,
    InputButton9 = 12,
    InputButton32 = 35,
};

constexpr int InputStateCount = 36;

using InputStates = std::bitset<InputStateCount>;

}  // namespace velmora
