/*
 * Tests TDXInput, which turns keyboard and joystick readings into a set of input states, against
 * TableHost, a fake host whose key table, joystick reading and focus each test sets directly. Each
 * test changes the host, calls UpdateInput and then checks States() or IsHeld. Held keys and
 * joystick positions count only at the update that reads them. Taps reported through KeyPressed
 * count once, at the next update, unless ForgetTaps drops them first or the window is unfocused.
 * JoystickAxisValue, the axis scaling with a dead zone, is tested on its own at the end.
 */
#include "media/input/dx_input.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "game/virtual_keys.h"

namespace velmora {
namespace {

// A host whose keys, joystick and focus the test sets directly.
class TableHost final : public InputHost {
  public:
    // With ActiveOnly left true, a false here makes UpdateInput read every device as released, as
    // UnfocusedWindowReadsEveryDeviceAsReleased expects.
    bool MainWindowFocused() override { return focused; }
    // Returning false stands for a failed read and leaves out untouched;
    // FailedReadsLeaveNothingHeld expects no state to be held then.
    bool ReadKeyboard(KeyStateTable& out) override {
        if (!keyboardReadable) return false;
        out = keys;
        return true;
    }
    // An empty optional means no joystick is present, so the read fails and out is left as it was.
    bool ReadJoystick(JoystickReading& out) override {
        if (!joystick) return false;
        out = *joystick;
        return true;
    }

    // Only sets keys and never clears them, so tests call keys.fill(false) first when one case
    // must not inherit the last one's keys.
    void Hold(const std::vector<int>& codes) {
        for (int code : codes)
            keys[static_cast<size_t>(code)] = true;
    }

    // The defaults give a focused window, a readable keyboard with nothing held and no joystick,
    // so a fresh host reads as idle.
    bool focused = true;
    bool keyboardReadable = true;
    KeyStateTable keys{};
    std::optional<JoystickReading> joystick;
};

// A raw joystick reading over 0..65535 with the stick at rest.
JoystickReading RestingStick() {
    // 32768 is the middle of 0..65535; tests then move X to 0 for full left or Y to 65535 for full
    // down.
    return JoystickReading{.X = 32768, .Y = 32768, .Min = 0, .Max = 65535};
}

// Builds the expected bitset from state indices so that whole state sets can be compared with
// EXPECT_EQ.
InputStates StatesOf(std::initializer_list<int> states) {
    InputStates set;
    for (int s : states)
        set.set(static_cast<size_t>(s));
    return set;
}

// host is declared before input, so it is already built when input takes it at construction.
class InputTest : public ::testing::Test {
  protected:
    TableHost host;
    TDXInput input{host};
};

// The rows show that one key can give several states (Enter gives both buttons) and that keys with
// no binding give none.
TEST_F(InputTest, HeldKeysGiveTheirStates) {
    struct Case {
        std::string name;
        std::vector<int> keys;
        InputStates expected;
    };
    const std::vector<Case> cases = {
        {"nothing held", {}, {}},
        {"left and right together", {vk::Left, vk::Right}, StatesOf({InputLeft, InputRight})},
        {"up and down arrows", {vk::Up, vk::Down}, StatesOf({InputUp, InputDown})},
        {"enter", {vk::Return}, StatesOf({InputButton1, InputButton2})},
        {"numeric pad 4 6 8 2",
         {vk::Numpad0 + 4, vk::Numpad0 + 6, vk::Numpad0 + 8, vk::Numpad0 + 2},
         StatesOf({InputLeft, InputRight, InputUp, InputDown})},
        {"M", {vk::Letter('M')}, StatesOf({InputButton1})},
        {"space", {vk::Space}, StatesOf({InputButton1})},
        {"X", {vk::Letter('X')}, StatesOf({InputButton2})},
        {"F2", {vk::Function(2)}, StatesOf({InputButton9})},
        {"unassigned keys", {vk::Letter('A'), vk::Numpad0 + 5, vk::Escape}, {}},
    };
    for (const Case& c : cases) {
        // The expected states depend only on the keys held at this update, so the previous case's
        // keys are cleared first.
        host.keys.fill(false);
        host.Hold(c.keys);
        input.UpdateInput();
        EXPECT_EQ(input.States(), c.expected) << c.name;
        EXPECT_EQ(input.IsHeld(InputLeft), c.expected.test(InputLeft)) << c.name;
    }
}

// The left state lasts while either the keyboard or the joystick holds it, and goes only when both
// let go.
TEST_F(InputTest, StatesLastOnlyWhileABoundDeviceHoldsThem) {
    host.Hold({vk::Left});
    host.joystick = RestingStick();
    host.joystick->X = 0;  // full left
    input.UpdateInput();
    EXPECT_EQ(input.States(), StatesOf({InputLeft}));

    host.keys.fill(false);
    input.UpdateInput();
    EXPECT_EQ(input.States(), StatesOf({InputLeft})) << "the joystick still holds it";

    host.joystick = RestingStick();
    input.UpdateInput();
    EXPECT_TRUE(input.States().none());
}

TEST_F(InputTest, UnfocusedWindowReadsEveryDeviceAsReleased) {
    host.Hold({vk::Left, vk::Return});
    host.joystick = RestingStick();
    host.joystick->Y = 65535;
    host.joystick->Buttons = 1;
    input.UpdateInput();
    EXPECT_EQ(input.States(), StatesOf({InputLeft, InputButton1, InputButton2, InputDown}));

    host.focused = false;
    input.UpdateInput();
    EXPECT_TRUE(input.States().none());
    // Keyboard.Keys is the table as TDXInput last read it; while unfocused it is cleared, not just
    // hidden from States.
    EXPECT_FALSE(input.Keyboard.Keys[vk::Left]);

    // With ActiveOnly false, focus is ignored and the same devices give their states again.
    input.ActiveOnly = false;
    input.UpdateInput();
    EXPECT_EQ(input.States(), StatesOf({InputLeft, InputButton1, InputButton2, InputDown}));
}

TEST_F(InputTest, FailedReadsLeaveNothingHeld) {
    host.Hold({vk::Right});
    host.keyboardReadable = false;
    input.UpdateInput();
    EXPECT_TRUE(input.States().none());
}

// Codes below 0 or beyond 255 never match, and neither does 0 even with keys[0] held; only code
// 65, held as 'A', sets Button1.
TEST_F(InputTest, CodesOutsideTheKeyTableNeverMatch) {
    input.Keyboard.Assigns[InputButton2] = {-1, 256, 0};
    input.Keyboard.Assigns[InputButton1] = {70000, 0, 65};
    host.keys[0] = true;
    host.keys[255] = true;
    host.Hold({vk::Letter('A')});
    input.UpdateInput();
    EXPECT_EQ(input.States(), StatesOf({InputButton1}));
}

// Key events and updates on a time line: a tap between two updates counts at the next one,
// once; a key still held counts as now; nothing counts at an update that cannot read it.
TEST_F(InputTest, TapsCountAtTheNextUpdateOnce) {
    // Each case is a list of timed events and the Left state expected at the four updates.
    enum Kind { Press, Release, Forget, Unfocus, Focus };
    struct Event {
        int at;  // ms
        Kind kind;
    };
    struct Case {
        std::string name;
        std::vector<Event> events;
        std::string held;  // Left at the updates at 50, 100, 150 and 200 ms: X held, . not
    };
    const std::vector<Case> cases = {
        {"nothing", {}, "...."},
        {"a 10 ms tap", {{10, Press}, {20, Release}}, "X..."},
        {"a tap right after an update", {{51, Press}, {52, Release}}, ".X.."},
        {"a tap right before an update", {{48, Press}, {49, Release}}, "X..."},
        {"two taps between two updates count once",
         {{5, Press}, {10, Release}, {20, Press}, {30, Release}},
         "X..."},
        {"taps on both sides of an update count at each",
         {{45, Press}, {49, Release}, {51, Press}, {53, Release}},
         "XX.."},
        {"a press held over one update", {{10, Press}, {60, Release}}, "X..."},
        {"a press held over two updates", {{10, Press}, {120, Release}}, "XX.."},
        {"a press never released", {{10, Press}}, "XXXX"},
        {"released at an update's tick, pressed again and held",
         {{10, Press}, {20, Release}, {30, Press}},
         "XXXX"},
        {"a tap forgotten before the update", {{10, Press}, {20, Release}, {30, Forget}}, "...."},
        {"a tap while unfocused is not kept for later",
         {{10, Unfocus}, {20, Press}, {30, Release}, {70, Focus}},
         "...."},
        {"a tap just before the focus goes",
         {{10, Press}, {20, Release}, {30, Unfocus}, {60, Focus}},
         "...."},
    };
    for (const Case& c : cases) {
        host.keys.fill(false);
        host.focused = true;
        // ForgetTaps and one update at time 0 clear any tap or held state left over from the
        // previous case.
        input.ForgetTaps();
        input.UpdateInput();
        std::string held;
        size_t next = 0;
        for (int update = 50; update <= 200; update += 50) {
            // Events earlier than an update's time are applied before it; for example, a tap at 51
            // and 52 ms lands before the 100 ms update, giving ".X..".
            for (; next < c.events.size() && c.events[next].at < update; ++next) {
                switch (c.events[next].kind) {
                    case Press:
                        host.keys[vk::Left] = true;
                        // A press both sets the key and records a tap; a release only clears the
                        // key, so the tap still counts at the next update.
                        input.KeyPressed(vk::Left);
                        break;
                    case Release:
                        host.keys[vk::Left] = false;
                        break;
                    case Forget:
                        input.ForgetTaps();
                        break;
                    case Unfocus:
                        host.focused = false;
                        break;
                    case Focus:
                        host.focused = true;
                        break;
                }
            }
            input.UpdateInput();
            held += input.IsHeld(InputLeft) ? 'X' : '.';
        }
        EXPECT_EQ(held, c.held) << c.name;
        // Every case must end with no tap waiting, including taps dropped because the window was
        // unfocused.
        EXPECT_FALSE(input.TapsPending()) << c.name;
    }
}

// A tap gives every state its key is bound to; codes 0 and 300 are ignored, and the next update
// shows nothing because each tap counts once.
TEST_F(InputTest, TappedKeysGiveEveryStateTheyAreBoundTo) {
    input.KeyPressed(vk::Return);
    input.KeyPressed(vk::Numpad0 + 6);
    input.KeyPressed(0);    // a key with no code of its own
    input.KeyPressed(300);  // out of the table
    input.UpdateInput();
    EXPECT_EQ(input.States(), StatesOf({InputButton1, InputButton2, InputRight}));
    input.UpdateInput();
    EXPECT_TRUE(input.States().none());
}

// JoystickAxisValue takes the raw value, the range, a dead zone in per cent and the output scale.
TEST(JoystickAxisValueTest, ScalesOutsideTheDeadZone) {
    struct Case {
        int32_t raw;
        int32_t deadZone;
        int32_t expected;
    };
    // Raw 0..65535: half travel 32767, a 50 per cent dead zone of 16383.
    const Case cases[] = {
        {32768, 50, 0},     // at rest
        {0, 50, -1000},     // full left
        {65535, 50, 1000},  // full right
        {16384, 50, 0},     // a quarter of the travel: on the edge of the dead zone
        {16383, 50, 0},     // just past it: rounds to 0
        {8192, 50, -500},   // halfway between the dead zone and the end
        {57342, 50, 500},       {0, 0, -1000},  // no dead zone
        {32767 + 3277, 0, 100}, {0, 100, 0},    // all dead zone
    };
    // For example, raw 8192 is about 24576 below the centre, about 8192 past the 16383 dead zone,
    // so half of the remaining 16384, which gives -500.
    for (const Case& c : cases) {
        EXPECT_EQ(JoystickAxisValue(c.raw, 0, 65535, c.deadZone, 1000), c.expected)
            << "raw " << c.raw << ", dead zone " << c.deadZone;
    }
    // A range away from 0 behaves the same around its own centre.
    EXPECT_EQ(JoystickAxisValue(-32768, -32768, 32767, 50, 1000), -1000);
    // -16384 is a quarter of the travel from this range's centre, on the edge of the dead zone, so
    // it reads 0.
    EXPECT_EQ(JoystickAxisValue(-16384, -32768, 32767, 50, 1000), 0);
}

}  // namespace
}  // namespace velmora
