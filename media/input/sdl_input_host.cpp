#include "media/input/sdl_input_host.h"

#include <SDL.h>

#include "media/input/sdl_key_translation.h"

namespace velmora {

struct SdlInputHost::Joystick {
    struct Close {
        void operator()(SDL_Joystick* joystick) const { SDL_JoystickClose(joystick); }
    };
    std::unique_ptr<SDL_Joystick, Close> handle;
};

SdlInputHost::SdlInputHost(SDL_Window* mainWindow)
    : mainWindow_(mainWindow), joystick_(std::make_unique<Joystick>()) {
    if (SDL_WasInit(SDL_INIT_JOYSTICK) != 0) SDL_JoystickEventState(SDL_IGNORE);
}

SdlInputHost::~SdlInputHost() = default;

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

bool SdlInputHost::ReadJoystick(JoystickReading& reading) {
    if (SDL_WasInit(SDL_INIT_JOYSTICK) == 0) return false;
    // Also notices joysticks that were plugged in or pulled out.
    SDL_JoystickUpdate();
    auto& handle = joystick_->handle;
    if (handle && !SDL_JoystickGetAttached(handle.get())) handle.reset();
    if (!handle) {
        if (SDL_NumJoysticks() < 1) return false;
        handle.reset(SDL_JoystickOpen(0));
        if (!handle) return false;
        SDL_JoystickUpdate();
    }

    SDL_Joystick* joy = handle.get();
    const int axes = SDL_JoystickNumAxes(joy);
    // SDL's axes run from -32768 to 32767; shifted, they keep their centre halfway.
    auto axis = [&](int index) {
        const int value = index < axes ? SDL_JoystickGetAxis(joy, index) : 0;
        return static_cast<int32_t>(value + 32768);
    };
    reading.Min = 0;
    reading.Max = 65535;
    reading.X = axis(0);
    reading.Y = axis(1);
    reading.Z = axis(2);
    reading.Buttons = 0;
    const int buttons = SDL_JoystickNumButtons(joy);
    for (int i = 0; i < buttons && i < 32; ++i) {
        if (SDL_JoystickGetButton(joy, i) != 0) reading.Buttons |= 1u << i;
    }
    return true;
}

}  // namespace velmora
