#pragma once

#include <array>
#include <bitset>
#include <cstdint>

#include "game/input_state.h"
#include "game/ports.h"
#include "media/input/input_host.h"

namespace velmora {

// The keys bound to each input state: three virtual-key codes a row, 0 for no key. Codes
// outside 1 to 255 never match.
using TKeyAssign = std::array<int32_t, 3>;
using TKeyAssignList = std::array<TKeyAssign, InputStateCount>;

// The game's assignments: arrows and numeric pad move and turn, M, Space and Enter drop.
extern const TKeyAssignList KeyAssigns;

// Converts a raw axis position to -range..+range around the centre of [min, max], with a
// dead zone of deadZone per cent of the half travel around the centre.
int32_t JoystickAxisValue(int32_t raw, int32_t min, int32_t max, int32_t deadZone, int32_t range);

struct TKeyboard {
    TKeyAssignList Assigns = KeyAssigns;
    KeyStateTable Keys{};  // as read at the last update
    InputStates States;    // as read at the last update
};

// The first joystick present: its stick's axes scaled to -Range..+Range with a dead zone of
// DeadZone per cent around the centre, and its buttons.
struct TJoystick {
    static constexpr int32_t DeadZone = 50;
    static constexpr int32_t Range = 1000;
    InputStates States;  // as read at the last update
};

// Turns the keyboard and the first joystick into the held input states. The states change
// only in UpdateInput: a state is present exactly while a bound device reports it at that
// update, or when it was tapped since the previous update.
class TDXInput final : public InputPort {
  public:
    // The host must outlive the input layer.
    explicit TDXInput(InputHost& host) : host_(host) {}

    // Devices read as idle while the main window is not focused.
    bool ActiveOnly = true;
    TKeyboard Keyboard;
    TJoystick Joystick;

    void UpdateInput() override;
    bool IsHeld(InputState state) const override { return inputStates_.test(state); }
    const InputStates& States() const { return inputStates_; }

    // Taps. A key that goes down reads as held at the next update even when it is up again
    // by then, exactly once: a press shorter than the gap between two updates is not lost.
    // Keys outside 1 to 255 are ignored. Joystick buttons, and a stick pushed past its dead
    // zone, count the same way, as the host reports them.
    void KeyPressed(int32_t key);
    // Forgets the taps not yet read, keys and joystick alike, for when the next update would
    // come too late for them (the game paused, help shown, the window in the background), and
    // when updates start again after such a time.
    void ForgetTaps() {
        taps_.reset();
        host_.ForgetJoystickPresses();
    }
    bool TapsPending() const { return taps_.any(); }

  private:
    // Whether the devices may be read now: not while another window has the focus.
    bool DevicesReadable();
    void RefreshJoystick();
    void RefreshKeyboard();

    InputHost& host_;
    InputStates inputStates_;
    InputStates previousUnion_;
    std::bitset<256> taps_;  // keys pressed since the last update, by virtual-key code
};

}  // namespace velmora
