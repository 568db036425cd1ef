#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "game/virtual_keys.h"
#include "media/input/dx_input.h"
#include "media/input/sdl_input_host.h"
#include "media/input/sdl_key_translation.h"
#include "tests/support/test_environment.h"

namespace velmora {
namespace {

TEST(ScancodeTest, KeysMapToTheirVirtualKeyCodes) {
    const std::vector<std::pair<SDL_Scancode, int>> cases = {
        {SDL_SCANCODE_A, 'A'},     {SDL_SCANCODE_M, 'M'},       {SDL_SCANCODE_Z, 'Z'},
        {SDL_SCANCODE_0, '0'},     {SDL_SCANCODE_1, '1'},       {SDL_SCANCODE_9, '9'},
        {SDL_SCANCODE_F1, 112},    {SDL_SCANCODE_F2, 113},      {SDL_SCANCODE_F12, 123},
        {SDL_SCANCODE_KP_0, 96},   {SDL_SCANCODE_KP_2, 98},     {SDL_SCANCODE_KP_4, 100},
        {SDL_SCANCODE_KP_9, 105},  {SDL_SCANCODE_RETURN, 13},   {SDL_SCANCODE_KP_ENTER, 13},
        {SDL_SCANCODE_SPACE, 32},  {SDL_SCANCODE_ESCAPE, 27},   {SDL_SCANCODE_LEFT, 37},
        {SDL_SCANCODE_UP, 38},     {SDL_SCANCODE_RIGHT, 39},    {SDL_SCANCODE_DOWN, 40},
        {SDL_SCANCODE_LSHIFT, 16}, {SDL_SCANCODE_RSHIFT, 16},   {SDL_SCANCODE_LCTRL, 17},
        {SDL_SCANCODE_RCTRL, 17},  {SDL_SCANCODE_LALT, 18},     {SDL_SCANCODE_RALT, 18},
        {SDL_SCANCODE_UNKNOWN, 0}, {SDL_SCANCODE_KP_EQUALS, 0},
    };
    for (const auto& [scancode, key] : cases) {
        EXPECT_EQ(VirtualKeyFromScancode(scancode), key) << SDL_GetScancodeName(scancode);
    }
    EXPECT_EQ(VirtualKeyFromScancode(-1), 0);
    EXPECT_EQ(VirtualKeyFromScancode(SDL_NUM_SCANCODES), 0);
}

TEST(ScancodeTest, KeyEventsTakeLettersFromTheLayout) {
    // On a French layout the key at the place of Q types A.
    EXPECT_EQ(VirtualKeyForKeyEvent(SDLK_a, SDL_SCANCODE_Q), 'A');
    EXPECT_EQ(VirtualKeyForKeyEvent(SDLK_F2, SDL_SCANCODE_F2), vk::Function(2));
    EXPECT_EQ(VirtualKeyForKeyEvent(SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER), vk::Return);
    // French layout: M sits where a US keyboard has ";", and "," where it has M.
    EXPECT_EQ(VirtualKeyForKeyEvent(SDLK_m, SDL_SCANCODE_SEMICOLON), 'M');
    EXPECT_EQ(VirtualKeyForKeyEvent(SDLK_COMMA, SDL_SCANCODE_M), 188);
    EXPECT_EQ(VirtualKeyForKeyEvent(SDLK_SEMICOLON, SDL_SCANCODE_COMMA), 188) << "by place";
    // A letter's place with a character of no code of its own, and an unknown key code.
    EXPECT_EQ(VirtualKeyForKeyEvent(0xE9 /* é */, SDL_SCANCODE_Q), 0);
    EXPECT_EQ(VirtualKeyForKeyEvent(SDLK_UNKNOWN, SDL_SCANCODE_M), 'M');
    // Keys with no code at all reach the key handler as 0.
    EXPECT_EQ(VirtualKeyForKeyEvent(SDLK_AUDIOMUTE, SDL_SCANCODE_MUTE), 0);
    EXPECT_EQ(VirtualKeyForKeyEvent(SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN), 0);

    const ShiftState held = ShiftStateFromModifiers(KMOD_RCTRL | KMOD_LALT);
    EXPECT_TRUE(held.ctrl);
    EXPECT_TRUE(held.alt);
    EXPECT_FALSE(held.shift);
    EXPECT_TRUE(ShiftStateFromModifiers(KMOD_RSHIFT | KMOD_NUM).shift);
}

TEST(ScancodeTest, HeldScancodesMarkTheirKeys) {
    std::vector<uint8_t> state(SDL_NUM_SCANCODES, 0);
    state[SDL_SCANCODE_KP_ENTER] = 1;
    state[SDL_SCANCODE_KP_6] = 1;
    state[SDL_SCANCODE_KP_EQUALS] = 1;  // no virtual key: ignored
    KeyStateTable keys{};
    MarkHeldKeys(state.data(), static_cast<int>(state.size()), keys);

    KeyStateTable expected{};
    expected[vk::Return] = true;
    expected[vk::Numpad0 + 6] = true;
    EXPECT_EQ(keys, expected);
}

// SDL's joystick layer with a virtual joystick standing in for a real one.
class VirtualJoystickTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        test::SetEnvironment("SDL_VIDEODRIVER", "dummy");
        ASSERT_EQ(SDL_Init(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
    }
    static void TearDownTestSuite() { SDL_Quit(); }

    void Attach() {
        device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 3, 32, 0);
        ASSERT_GE(device, 0) << SDL_GetError();
        stick = SDL_JoystickOpen(device);
        ASSERT_NE(stick, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        if (stick != nullptr) SDL_JoystickClose(stick);
        if (device >= 0) SDL_JoystickDetachVirtual(device);
    }

    void Set(int axis, int16_t value) { SDL_JoystickSetVirtualAxis(stick, axis, value); }

    int device = -1;
    SDL_Joystick* stick = nullptr;
    SdlInputHost host;
    TDXInput input{host};
};

TEST_F(VirtualJoystickTest, AxesAndButtonsGiveStates) {
    Attach();
    // No window exists in this test, so nothing is focused.
    input.ActiveOnly = false;
    struct Case {
        int axis;
        int16_t value;
        InputStates expected;
    };
    const auto only = [](InputState state) { return InputStates().set(state); };
    const Case cases[] = {
        {0, 0, {}},
        {0, -16384, {}},  // a quarter of the travel: inside the dead zone
        {0, 16383, {}},
        {0, -32768, only(InputLeft)},
        {0, 32767, only(InputRight)},
        {1, -32768, only(InputUp)},
        {1, 32767, only(InputDown)},
        {2, 32767, {}},  // a third axis gives no state
    };
    for (const Case& c : cases) {
        for (int axis = 0; axis < 3; ++axis)
            Set(axis, 0);
        Set(c.axis, c.value);
        input.UpdateInput();
        EXPECT_EQ(input.States(), c.expected) << "axis " << c.axis << " at " << c.value;
    }

    Set(2, 0);
    SDL_JoystickSetVirtualButton(stick, 0, SDL_PRESSED);
    SDL_JoystickSetVirtualButton(stick, 31, SDL_PRESSED);
    input.UpdateInput();
    EXPECT_EQ(input.States(), InputStates().set(InputButton1).set(InputButton32));
}

TEST_F(VirtualJoystickTest, JoysticksArePickedUpAndDroppedAsTheyComeAndGo) {
    input.ActiveOnly = false;
    input.UpdateInput();
    EXPECT_TRUE(input.States().none());

    Attach();
    Set(0, -32768);
    input.UpdateInput();
    EXPECT_EQ(input.States(), InputStates().set(InputLeft));

    SDL_JoystickClose(stick);
    stick = nullptr;
    SDL_JoystickDetachVirtual(device);
    device = -1;
    input.UpdateInput();
    EXPECT_TRUE(input.States().none());
}

TEST_F(VirtualJoystickTest, UnfocusedProgramReadsTheJoystickAsIdle) {
    Attach();
    SDL_JoystickSetVirtualButton(stick, 0, SDL_PRESSED);
    input.UpdateInput();  // no window of this program holds the focus
    EXPECT_TRUE(input.States().none());
}

// SDL's game-controller layer over virtual pads: a virtual game controller comes with SDL's
// mapping a:b0 ... dpup:b11, dpdown:b12, dpleft:b13, dpright:b14, leftx:a0, lefty:a1.
class ControllerTest : public ::testing::Test {
  protected:
    static constexpr int DpadUp = 11, DpadDown = 12, DpadLeft = 13, DpadRight = 14;

    static void SetUpTestSuite() {
        test::SetEnvironment("SDL_VIDEODRIVER", "dummy");
        ASSERT_EQ(SDL_Init(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    }
    static void TearDownTestSuite() { SDL_Quit(); }

    void SetUp() override { input.ActiveOnly = false; }  // no window exists here
    void TearDown() override { Detach(); }

    // A pad given a product number of its own is the only one a mapping for it touches.
    void Attach(SDL_JoystickType type, int axes = 6, int buttons = 15, int hats = 0,
                Uint16 product = 0) {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = static_cast<Uint16>(type);
        desc.naxes = static_cast<Uint16>(axes);
        desc.nbuttons = static_cast<Uint16>(buttons);
        desc.nhats = static_cast<Uint16>(hats);
        desc.vendor_id = product != 0 ? 0x1209 : 0;
        desc.product_id = product;
        device = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(device, 0) << SDL_GetError();
        stick = SDL_JoystickOpen(device);
        ASSERT_NE(stick, nullptr) << SDL_GetError();
    }
    void Detach() {
        if (stick != nullptr) SDL_JoystickClose(stick);
        stick = nullptr;
        if (device >= 0) SDL_JoystickDetachVirtual(device);
        device = -1;
    }
    void Button(int button, bool down) {
        SDL_JoystickSetVirtualButton(stick, button, down ? SDL_PRESSED : SDL_RELEASED);
    }
    InputStates Read() {
        input.UpdateInput();
        return input.States();
    }

    int device = -1;
    SDL_Joystick* stick = nullptr;
    SdlInputHost host;
    TDXInput input{host};
};

InputStates Only(std::initializer_list<InputState> states) {
    InputStates set;
    for (InputState s : states)
        set.set(s);
    return set;
}

TEST_F(ControllerTest, DpadStickAndSouthButtonGiveTheGameStates) {
    Attach(SDL_JOYSTICK_TYPE_GAMECONTROLLER);
    EXPECT_TRUE(Read().none());
    EXPECT_EQ(host.OpenControllers(), 1u);

    struct Case {
        const char* name;
        int button;  // held, or -1
        int axis;    // pushed, or -1
        int16_t value;
        InputStates expected;
    };
    const Case cases[] = {
        {"south button", 0, -1, 0, Only({InputButton1})},
        {"d-pad left", DpadLeft, -1, 0, Only({InputLeft})},
        {"d-pad right", DpadRight, -1, 0, Only({InputRight})},
        {"d-pad up", DpadUp, -1, 0, Only({InputUp})},
        {"d-pad down", DpadDown, -1, 0, Only({InputDown})},
        {"stick full left", -1, 0, -32768, Only({InputLeft})},
        {"stick full down", -1, 1, 32767, Only({InputDown})},
        {"stick a quarter right: dead zone", -1, 0, 8192, {}},
        {"stick just inside the dead zone", -1, 0, -16383, {}},
        {"right stick: no state", -1, 2, -32768, {}},
    };
    for (const Case& c : cases) {
        for (int b = 0; b < 15; ++b)
            Button(b, b == c.button);
        for (int a = 0; a < 6; ++a)
            SDL_JoystickSetVirtualAxis(stick, a, a == c.axis ? c.value : 0);
        InputStates seen = Read();
        // The d-pad's own buttons come as the later button states; only the first five
        // states count for the game.
        for (int n = InputButton2; n < InputStateCount; ++n)
            seen.reset(static_cast<size_t>(n));
        EXPECT_EQ(seen, c.expected) << c.name;
    }
}

TEST_F(ControllerTest, PadsWithoutAMappingAreReadRaw) {
    Attach(SDL_JOYSTICK_TYPE_UNKNOWN, 3, 32);
    SDL_JoystickSetVirtualAxis(stick, 0, 32767);
    Button(0, true);
    EXPECT_EQ(Read(), Only({InputRight, InputButton1}));
    EXPECT_EQ(host.OpenPads(), 1u);
    EXPECT_EQ(host.OpenControllers(), 0u);
}

// The GUID of the pad at a device index as mapping lines give it: without the name's
// checksum in characters 4 to 7, as SDL expects.
std::string MappingGuid(int device) {
    char guid[64];
    SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(device), guid, sizeof guid);
    std::fill(guid + 4, guid + 8, '0');
    return guid;
}

TEST_F(ControllerTest, AMappingFileMakesAPadAController) {
    Attach(SDL_JOYSTICK_TYPE_UNKNOWN, 3, 8, 0, 0x0001);
    const std::string guid = MappingGuid(device);
    Detach();

    const std::string folder = test::MakeTempFolder("velmora-pads-");
    const std::string path = folder + "/gamecontrollerdb.txt";
    EXPECT_EQ(host.LoadControllerMappings(path), "") << "a missing file is no error";
    {
        std::ofstream file(path);
        // The south button on the pad's fourth button; SDL takes the lines of its own system.
        file << "# a comment\n"
             << guid << ",Test Pad,a:b3,leftx:a0,lefty:a1,platform:" << SDL_GetPlatform() << ",\n";
    }
    EXPECT_EQ(host.LoadControllerMappings(path), "");
    std::remove(path.c_str());
    std::filesystem::remove(folder);

    Attach(SDL_JOYSTICK_TYPE_UNKNOWN, 3, 8, 0, 0x0001);
    Button(3, true);
    EXPECT_EQ(Read(), Only({InputButton1}));
    EXPECT_EQ(host.OpenControllers(), 1u);
}

TEST_F(ControllerTest, AFolderInPlaceOfTheMappingFileIsReported) {
    const std::string folder = test::MakeTempFolder("velmora-pads-");
    EXPECT_NE(host.LoadControllerMappings(folder).find(folder), std::string::npos);
    std::filesystem::remove(folder);
}

// Plugged in, pressed, pulled out and plugged in again, many times: the pad is used from
// the next read, lets go of everything when pulled, and nothing stays open.
TEST_F(ControllerTest, PadsComeAndGoAnyNumberOfTimes) {
    for (int cycle = 0; cycle < 100; ++cycle) {
        const bool mapped = cycle % 2 == 0;
        Attach(mapped ? SDL_JOYSTICK_TYPE_GAMECONTROLLER : SDL_JOYSTICK_TYPE_UNKNOWN);
        Button(0, true);
        if (mapped) Button(DpadLeft, true);
        if (!mapped) SDL_JoystickSetVirtualAxis(stick, 0, -32768);
        ASSERT_EQ(Read() & Only({InputLeft, InputButton1}), Only({InputLeft, InputButton1}))
            << "cycle " << cycle;
        ASSERT_EQ(host.OpenPads(), 1u) << "cycle " << cycle;
        ASSERT_EQ(host.OpenControllers(), mapped ? 1u : 0u) << "cycle " << cycle;

        Detach();  // pulled out while held
        ASSERT_TRUE(Read().none()) << "cycle " << cycle;
        ASSERT_EQ(host.OpenPads(), 0u) << "cycle " << cycle;
    }
    EXPECT_EQ(SDL_NumJoysticks(), 0);
}

// A press and its release between two reads count at the next read, once, as keyboard taps
// do. A real pad's driver keeps each change until SDL reads it; a virtual pad keeps only its
// latest state, so the test lets SDL read the press (Step) before letting go.
TEST_F(ControllerTest, PressesBetweenTwoReadsCountOnce) {
    const auto Step = [] { SDL_JoystickUpdate(); };
    constexpr SDL_JoystickType Mapped = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    constexpr SDL_JoystickType Raw = SDL_JOYSTICK_TYPE_UNKNOWN;
    struct Case {
        const char* name;
        SDL_JoystickType type;
        int button;  // tapped, or -1
        int axis;    // pushed and let go, or -1
        int16_t value;
        InputStates expected;
    };
    const Case cases[] = {
        {"south button", Mapped, 0, -1, 0, Only({InputButton1})},
        {"d-pad left", Mapped, DpadLeft, -1, 0, Only({InputLeft})},
        {"d-pad up", Mapped, DpadUp, -1, 0, Only({InputUp})},
        {"stick full right", Mapped, -1, 0, 32767, Only({InputRight})},
        {"stick full down", Mapped, -1, 1, 32767, Only({InputDown})},
        {"stick past the dead zone", Mapped, -1, 0, -20000, Only({InputLeft})},
        {"stick within the dead zone", Mapped, -1, 1, -16000, {}},
        {"right stick", Mapped, -1, 2, -32768, {}},
        {"raw first button", Raw, 0, -1, 0, Only({InputButton1})},
        {"raw stick left", Raw, -1, 0, -32768, Only({InputLeft})},
        {"raw stick up", Raw, -1, 1, -32768, Only({InputUp})},
        {"raw third axis", Raw, -1, 2, 32767, {}},
    };
    const InputStates gameStates = Only({InputUp, InputDown, InputLeft, InputRight, InputButton1});
    for (const Case& c : cases) {
        Attach(c.type);
        ASSERT_TRUE(Read().none()) << c.name;
        const auto press = [&](bool down) {
            if (c.button >= 0) Button(c.button, down);
            if (c.axis >= 0) SDL_JoystickSetVirtualAxis(stick, c.axis, down ? c.value : 0);
        };
        press(true);
        Step();
        press(false);
        EXPECT_EQ(Read() & gameStates, c.expected) << c.name;
        EXPECT_TRUE(Read().none()) << c.name << ": once only";

        // Let go before SDL looks again: still one tap.
        press(true);
        Step();
        press(false);
        Step();
        EXPECT_EQ(Read() & gameStates, c.expected) << c.name << ", released before the read";

        // The game paused (or help shown) between the tap and the next read.
        press(true);
        Step();
        press(false);
        input.ForgetTaps();
        EXPECT_TRUE(Read().none()) << c.name << ": tap forgotten";
        Detach();
    }
}

// Many pads give their d-pad as a hat; the controller layer turns it into d-pad buttons.
TEST_F(ControllerTest, HatDpadTapsCountOnce) {
    Attach(SDL_JOYSTICK_TYPE_UNKNOWN, 2, 4, 1, 0x0002);
    const std::string mapping = MappingGuid(device) +
                                ",Hat Pad,a:b0,dpup:h0.1,dpright:h0.2,dpdown:h0.4,dpleft:h0.8,"
                                "leftx:a0,lefty:a1,platform:Linux,";
    Detach();
    ASSERT_GE(SDL_GameControllerAddMapping(mapping.c_str()), 0) << SDL_GetError();
    Attach(SDL_JOYSTICK_TYPE_UNKNOWN, 2, 4, 1, 0x0002);
    EXPECT_TRUE(Read().none());
    ASSERT_EQ(host.OpenControllers(), 1u);

    const InputStates directions = Only({InputUp, InputDown, InputLeft, InputRight});
    const std::pair<Uint8, InputState> cases[] = {{SDL_HAT_LEFT, InputLeft},
                                                  {SDL_HAT_RIGHT, InputRight},
                                                  {SDL_HAT_UP, InputUp},
                                                  {SDL_HAT_DOWN, InputDown}};
    for (const auto& [hat, state] : cases) {
        SDL_JoystickSetVirtualHat(stick, 0, hat);
        SDL_JoystickUpdate();
        SDL_JoystickSetVirtualHat(stick, 0, SDL_HAT_CENTERED);
        EXPECT_EQ(Read() & directions, Only({state})) << int{hat};
        EXPECT_TRUE(Read().none()) << int{hat} << ": once only";
    }
    SDL_JoystickSetVirtualHat(stick, 0, SDL_HAT_LEFT);
    EXPECT_EQ(Read() & directions, Only({InputLeft})) << "held";
    EXPECT_EQ(Read() & directions, Only({InputLeft})) << "still held";
    SDL_JoystickSetVirtualHat(stick, 0, SDL_HAT_CENTERED);
    EXPECT_TRUE(Read().none());
}

TEST_F(ControllerTest, OnlyPressesAfterForgettingCount) {
    Attach(SDL_JOYSTICK_TYPE_GAMECONTROLLER);
    EXPECT_TRUE(Read().none());
    // Tapped left while paused, right after the game went on: only right counts.
    Button(DpadLeft, true);
    SDL_JoystickUpdate();
    Button(DpadLeft, false);
    input.ForgetTaps();
    Button(DpadRight, true);
    SDL_JoystickUpdate();
    Button(DpadRight, false);
    EXPECT_EQ(Read() & Only({InputLeft, InputRight}), Only({InputRight}));

    // Holding is unchanged: held at every read while down, gone at the first read after.
    Button(0, true);
    for (int read = 0; read < 3; ++read)
        EXPECT_TRUE(Read().test(InputButton1)) << "read " << read;
    input.ForgetTaps();
    EXPECT_TRUE(Read().test(InputButton1)) << "forgetting taps lets go of nothing held";
    Button(0, false);
    EXPECT_TRUE(Read().none());
}

TEST_F(ControllerTest, TwoPadsBothCount) {
    Attach(SDL_JOYSTICK_TYPE_GAMECONTROLLER);
    const int first = device;
    SDL_Joystick* firstStick = stick;
    Button(DpadLeft, true);
    Attach(SDL_JOYSTICK_TYPE_UNKNOWN, 3, 4);
    Button(0, true);
    EXPECT_EQ(Read() & Only({InputLeft, InputButton1}), Only({InputLeft, InputButton1}));
    EXPECT_EQ(host.OpenPads(), 2u);

    Detach();  // the second goes; the first still holds left
    EXPECT_EQ(Read() & Only({InputLeft, InputButton1}), Only({InputLeft}));
    device = first;
    stick = firstStick;
}

}  // namespace
}  // namespace velmora
