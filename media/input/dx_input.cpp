#include "media/input/dx_input.h"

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

bool TDXInput::DeviceReadable(const TDXInputDevice& device) {
    if (!device.Enabled) return false;
    return !ActiveOnly || host_.MainWindowFocused();
}

void TDXInput::RefreshJoystick() {
    TJoystick& joy = Joystick;
    joy.States.reset();
    joy.X = joy.Y = joy.Z = 0;
    joy.Buttons = 0;
    JoystickReading reading;
    if (!DeviceReadable(joy) || !host_.ReadJoystick(reading)) return;

    joy.X = JoystickAxisValue(reading.X, reading.Min, reading.Max, joy.DeadZoneX, joy.RangeX);
    joy.Y = JoystickAxisValue(reading.Y, reading.Min, reading.Max, joy.DeadZoneY, joy.RangeY);
    joy.Z = JoystickAxisValue(reading.Z, reading.Min, reading.Max, joy.DeadZoneZ, joy.RangeZ);
    joy.Buttons = reading.Buttons;
    for (int i = 0; i < 32; ++i) {
        if (joy.Buttons & (1u << i)) joy.States.set(static_cast<size_t>(InputButton1 + i));
    }
    if (joy.X < 0) joy.States.set(InputLeft);
    if (joy.X > 0) joy.States.set(InputRight);
    if (joy.Y < 0) joy.States.set(InputUp);
    if (joy.Y > 0) joy.States.set(InputDown);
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
    if (!DeviceReadable(kb)) return;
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
    if (Joystick.BindInputStates) u |= Joystick.States;
    RefreshKeyboard();
    if (Keyboard.BindInputStates) u |= Keyboard.States;
    Mouse.States.reset();  // the mouse never reports a state
    if (Mouse.BindInputStates) u |= Mouse.States;

    // Only the changes since the previous union are applied, so a state set elsewhere
    // would survive; nothing else sets states, so the result equals the union.
    inputStates_ |= u & ~previousUnion_;
    inputStates_ &= ~(~u & previousUnion_);
    previousUnion_ = u;
}

}  // namespace velmora
