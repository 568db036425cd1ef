#pragma once

#include <array>
#include <cstdint>

namespace velmora {

// Held keys by virtual-key code (0 to 255): true while the key is down.
using KeyStateTable = std::array<bool, 256>;

// One reading of a joystick: raw axis positions within [Min, Max] (the centre halfway) and
// one bit per pressed button, bit i for button i.
//
// Besides what is held now, what happened since the previous reading, so that a press
// shorter than the gap between two readings is not lost: the buttons that went down, and,
// when Swept is set, the furthest positions X and Y reached towards each end.
struct JoystickReading {
    int32_t X = 0;
    int32_t Y = 0;
    int32_t Min = 0;
    int32_t Max = 0;
    uint32_t Buttons = 0;
    uint32_t PressedButtons = 0;
    bool Swept = false;
    int32_t XLow = 0;
    int32_t XHigh = 0;
    int32_t YLow = 0;
    int32_t YHigh = 0;
};

// What the input devices read from the host. The application wires SDL's keyboard,
// joystick and window focus; tests and tools wire tables of their own.
class InputHost {
  public:
    virtual ~InputHost() = default;
    // Whether the main window is the foreground window with the keyboard focus now.
    virtual bool MainWindowFocused() = 0;
    // Marks every held key in keys, which arrives all released. Returns false when the
    // keyboard cannot be read; no key counts as held then.
    virtual bool ReadKeyboard(KeyStateTable& keys) = 0;
    // Reads the first joystick present. Returns false when there is none or it cannot be
    // read.
    virtual bool ReadJoystick(JoystickReading& reading) = 0;
    // Drops what the joysticks did since the previous reading: the next reading reports only
    // presses and sweeps made after this call.
    virtual void ForgetJoystickPresses() {}
};

}  // namespace velmora
