#include "media/input/dx_input.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "game/virtual_keys.h"

namespace velmora {

namespace {

constexpr TKeyAssignList MakeKeyAssigns() {
    TKeyAssignList assigns{};
    assigns[InputUp] = {0, vk::Up, vk::Numpad0 + 8};
    assigns[InputDown] = {0, vk::Down, vk::Numpad0 + 2};
    assigns[InputLeft] = {0, vk::Left, vk::Numpad0 + 4};
    assigns[InputRight] = {0, vk::Right, vk::Numpad0 + 6};
    assigns[InputButton1] = {vk::Letter('M'), vk::Space, vk::Return};
    assigns[InputButton2] = {vk::Letter('X'), vk::Return, 0};
    assigns[InputButton9] = {vk::Function(2), 0, 0};
    return assigns;
}

}  // namespace

const TKeyAssignList KeyAssigns = MakeKeyAssigns();

int32_t JoystickAxisValue(int32_t raw, int32_t min, int32_t max, int32_t deadZone, int32_t range) {
    const int64_t half = (static_cast<int64_t>(max) - min) / 2;
    const int64_t dz = deadZone * half / 100;
    if (half == dz) return 0;
    // Measured from the centre of the axis's own range, so ranges not starting at 0 work.
    const int64_t d = static_cast<int64_t>(raw) - min - half;
    if (std::llabs(d) <= dz) return 0;
    const int64_t beyond = d > 0 ? d - dz : d + dz;
    const double value = static_cast<double>(beyond) * range / static_cast<double>(half - dz);
    return static_cast<int32_t>(std::nearbyint(value));
}

bool TDXInput::DevicesReadable() {
    return !ActiveOnly || host_.MainWindowFocused();
}

void TDXInput::RefreshJoystick() {
    TJoystick& joy = Joystick;
    joy.States.reset();
    JoystickReading reading;
    if (!DevicesReadable() || !host_.ReadJoystick(reading)) return;

    const auto scaled = [&](int32_t raw) {
        return JoystickAxisValue(raw, reading.Min, reading.Max, TJoystick::DeadZone,
                                 TJoystick::Range);
    };
    const int32_t x = scaled(reading.X);
    const int32_t y = scaled(reading.Y);
    // A button pressed and let go since the previous update counts as held at this one, as
    // does a stick pushed past its dead zone and back: the scaling keeps the order, so the
    // furthest raw positions give the furthest values.
    const uint32_t buttons = reading.Buttons | reading.PressedButtons;
    for (int i = 0; i < 32; ++i) {
        if (buttons & (1u << i)) joy.States.set(static_cast<size_t>(InputButton1 + i));
    }
    const int32_t left = reading.Swept ? std::min(x, scaled(reading.XLow)) : x;
    const int32_t right = reading.Swept ? std::max(x, scaled(reading.XHigh)) : x;
    const int32_t up = reading.Swept ? std::min(y, scaled(reading.YLow)) : y;
    const int32_t down = reading.Swept ? std::max(y, scaled(reading.YHigh)) : y;
    if (left < 0) joy.States.set(InputLeft);
    if (right > 0) joy.States.set(InputRight);
    if (up < 0) joy.States.set(InputUp);
    if (down > 0) joy.States.set(InputDown);
}

void TDXInput::KeyPressed(int32_t key) {
    if (key >= 1 && key <= 255) taps_.set(static_cast<size_t>(key));
}

void TDXInput::RefreshKeyboard() {
    TKeyboard& kb = Keyboard;
    kb.Keys.fill(false);
    kb.States.reset();
    // Every tap counts at this update or never: one that cannot be read now is not kept.
    const std::bitset<256> taps = taps_;
    taps_.reset();
    if (!DevicesReadable()) return;
    if (!host_.ReadKeyboard(kb.Keys)) {
        kb.Keys.fill(false);
        return;
    }
    for (size_t key = 1; key < taps.size(); ++key) {
        if (taps.test(key)) kb.Keys[key] = true;
    }
    for (size_t n = 0; n < InputStateCount; ++n) {
        for (int32_t code : kb.Assigns[n]) {
            if (code >= 1 && code <= 255 && kb.Keys[static_cast<size_t>(code)]) {
                kb.States.set(n);
                break;
            }
        }
    }
}

void TDXInput::UpdateInput() {
    InputStates u;
    RefreshJoystick();
    u |= Joystick.States;
    RefreshKeyboard();
    u |= Keyboard.States;

    // Only the changes since the previous union are applied, so a state set elsewhere
    // would survive; nothing else sets states, so the result equals the union.
    inputStates_ |= u & ~previousUnion_;
    inputStates_ &= ~(~u & previousUnion_);
    previousUnion_ = u;
}

}  // namespace velmora
