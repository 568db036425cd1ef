#include "media/input/sdl_input_host.h"

#include <SDL.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "media/input/sdl_key_translation.h"

namespace velmora {

namespace {

// More pads than anyone plugs into one computer to play alone; further ones are ignored.
constexpr size_t MaxPads = 8;

// SDL's axes run from -32768 to 32767; shifted, they keep their centre halfway.
constexpr int32_t AxisShift = 32768;

bool ControllersStarted() {
    return SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0;
}

// Of two positions, the one further from the centre.
int16_t Further(int16_t a, int16_t b) {
    return std::abs(static_cast<int>(b)) > std::abs(static_cast<int>(a)) ? b : a;
}

// One open pad: a game controller (which owns its joystick) or a raw joystick.
struct Pad {
    SDL_JoystickID id = -1;
    SDL_GameController* controller = nullptr;
    SDL_Joystick* joystick = nullptr;

    bool Open() const { return joystick != nullptr; }
    void Close() {
        if (controller != nullptr) {
            SDL_GameControllerClose(controller);
        } else if (joystick != nullptr) {
            SDL_JoystickClose(joystick);
        }
        controller = nullptr;
        joystick = nullptr;
        id = -1;
    }
};

}  // namespace

struct SdlInputHost::Pads {
    std::array<Pad, MaxPads> slots;
    ~Pads() {
        for (Pad& pad : slots)
            pad.Close();
    }
};

SdlInputHost::SdlInputHost(SDL_Window* mainWindow)
    : mainWindow_(mainWindow), pads_(std::make_unique<Pads>()) {
    if (SDL_WasInit(SDL_INIT_JOYSTICK) != 0) SDL_JoystickEventState(SDL_IGNORE);
    if (ControllersStarted()) SDL_GameControllerEventState(SDL_IGNORE);
}

SdlInputHost::~SdlInputHost() = default;

std::string SdlInputHost::LoadControllerMappings(const std::string& path) {
    std::error_code error;
    if (path.empty() || !std::filesystem::exists(path, error)) return {};
    if (!ControllersStarted()) return {};
    // SDL would try to read a folder or a device whole.
    if (!std::filesystem::is_regular_file(path, error)) return path + ": not a regular file";
    if (SDL_GameControllerAddMappingsFromFile(path.c_str()) < 0) {
        return path + ": " + SDL_GetError();
    }
    return {};
}

bool SdlInputHost::MainWindowFocused() {
    SDL_Window* focus = SDL_GetKeyboardFocus();
    return mainWindow_ != nullptr ? focus == mainWindow_ : focus != nullptr;
}

bool SdlInputHost::ReadKeyboard(KeyStateTable& keys) {
    int count = 0;
    const Uint8* states = SDL_GetKeyboardState(&count);
    if (states == nullptr) return false;
    MarkHeldKeys(states, count, keys);
    return true;
}

void SdlInputHost::FollowPlugging() {
    // Also notices pads that were plugged in or pulled out.
    SDL_JoystickUpdate();
    for (Pad& pad : pads_->slots) {
        // A pad pulled out lets go of everything it held at once.
        if (pad.Open() && !SDL_JoystickGetAttached(pad.joystick)) pad.Close();
    }
    const int count = SDL_NumJoysticks();
    for (int device = 0; device < count; ++device) {
        const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(device);
        Pad* free = nullptr;
        bool known = false;
        for (Pad& pad : pads_->slots) {
            if (pad.Open() && pad.id == id) known = true;
            if (!pad.Open() && free == nullptr) free = &pad;
        }
        if (known || free == nullptr || id < 0) continue;
        if (ControllersStarted() && SDL_IsGameController(device)) {
            free->controller = SDL_GameControllerOpen(device);
            if (free->controller != nullptr) {
                free->joystick = SDL_GameControllerGetJoystick(free->controller);
            }
        }
        // A pad whose mapping fails to open is still read raw.
        if (free->joystick == nullptr) free->joystick = SDL_JoystickOpen(device);
        if (free->joystick != nullptr) free->id = id;
    }
}

bool SdlInputHost::ReadJoystick(JoystickReading& reading) {
    if (SDL_WasInit(SDL_INIT_JOYSTICK) == 0) return false;
    FollowPlugging();

    int16_t x = 0;
    int16_t y = 0;
    int16_t z = 0;
    uint32_t buttons = 0;
    bool any = false;
    for (const Pad& pad : pads_->slots) {
        if (!pad.Open()) continue;
        any = true;
        if (pad.controller != nullptr) {
            SDL_GameController* c = pad.controller;
            auto held = [c](SDL_GameControllerButton b) {
                return SDL_GameControllerGetButton(c, b) != 0;
            };
            int16_t px = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX);
            int16_t py = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY);
            // The d-pad is a stick pushed all the way.
            if (held(SDL_CONTROLLER_BUTTON_DPAD_LEFT)) px = -32768;
            if (held(SDL_CONTROLLER_BUTTON_DPAD_RIGHT)) px = 32767;
            if (held(SDL_CONTROLLER_BUTTON_DPAD_UP)) py = -32768;
            if (held(SDL_CONTROLLER_BUTTON_DPAD_DOWN)) py = 32767;
            x = Further(x, px);
            y = Further(y, py);
            for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX && b < 32; ++b) {
                if (held(SDL_GameControllerButton(b))) buttons |= 1u << b;
            }
            continue;
        }
        SDL_Joystick* joy = pad.joystick;
        const int axes = SDL_JoystickNumAxes(joy);
        auto axis = [&](int index) {
            return index < axes ? SDL_JoystickGetAxis(joy, index) : int16_t{0};
        };
        x = Further(x, axis(0));
        y = Further(y, axis(1));
        z = Further(z, axis(2));
        const int count = SDL_JoystickNumButtons(joy);
        for (int i = 0; i < count && i < 32; ++i) {
            if (SDL_JoystickGetButton(joy, i) != 0) buttons |= 1u << i;
        }
    }
    if (!any) return false;
    reading.Min = 0;
    reading.Max = 65535;
    reading.X = x + AxisShift;
    reading.Y = y + AxisShift;
    reading.Z = z + AxisShift;
    reading.Buttons = buttons;
    return true;
}

size_t SdlInputHost::OpenPads() const {
    size_t n = 0;
    for (const Pad& pad : pads_->slots)
        n += pad.Open() ? 1 : 0;
    return n;
}

size_t SdlInputHost::OpenControllers() const {
    size_t n = 0;
    for (const Pad& pad : pads_->slots)
        n += pad.controller != nullptr ? 1 : 0;
    return n;
}

}  // namespace velmora
