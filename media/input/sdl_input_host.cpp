#include "media/input/sdl_input_host.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>

#include "media/input/sdl_key_translation.h"
#include "media/sdl_handles.h"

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

// The pad events that tell of presses: axis, hat and button-down of the joystick layer (the
// controller layer makes its own from these), axis and button-down of the controller layer.
// Releases stay off: the state read at each tick covers them.
constexpr Uint32 JoystickEventsFirst = SDL_JOYAXISMOTION;
constexpr Uint32 JoystickEventsLast = SDL_JOYBUTTONDOWN;
constexpr Uint32 ControllerEventsFirst = SDL_CONTROLLERAXISMOTION;
constexpr Uint32 ControllerEventsLast = SDL_CONTROLLERBUTTONDOWN;

// One open pad: a game controller (which owns its joystick) or a raw joystick.
struct Pad {
    SDL_JoystickID id = -1;
    ControllerPtr controller;
    JoystickPtr rawJoystick;           // only for a pad read raw
    SDL_Joystick* joystick = nullptr;  // the pad's joystick, read raw or not

    bool Open() const { return joystick != nullptr; }
    void Close() { *this = Pad{}; }
};

}  // namespace

// What the pads did between two reads: buttons that went down, and how far X and Y went
// towards each end.
struct SdlInputHost::Presses {
    uint32_t buttons = 0;
    int16_t xLow = 0, xHigh = 0, yLow = 0, yHigh = 0;

    void ReachX(int16_t x) {
        xLow = std::min(xLow, x);
        xHigh = std::max(xHigh, x);
    }
    void ReachY(int16_t y) {
        yLow = std::min(yLow, y);
        yHigh = std::max(yHigh, y);
    }
};

struct SdlInputHost::Pads {
    std::array<Pad, MaxPads> slots;
    std::array<SDL_Event, 32> events;  // taken from SDL's queue a batch at a time

    const Pad* Find(SDL_JoystickID id) const {
        for (const Pad& pad : slots) {
            if (pad.Open() && pad.id == id) return &pad;
        }
        return nullptr;
    }
};

SdlInputHost::SdlInputHost(SDL_Window* mainWindow)
    : mainWindow_(mainWindow), pads_(std::make_unique<Pads>()) {
    if (SDL_WasInit(SDL_INIT_JOYSTICK) == 0) return;
    // Pads are brought up to date only when they are read, never by the event loop. Updated
    // there, they would make SDL wait for events in naps of a millisecond while a pad is
    // plugged in; here, a pad wakes nothing, and the events that tell of presses arise only
    // inside a read, which takes them out of the queue at once.
    SDL_SetHintWithPriority(SDL_HINT_AUTO_UPDATE_JOYSTICKS, "0", SDL_HINT_OVERRIDE);
    SDL_JoystickEventState(SDL_IGNORE);
    for (Uint32 type = JoystickEventsFirst; type <= JoystickEventsLast; ++type) {
        if (type != SDL_JOYBALLMOTION) SDL_EventState(type, SDL_ENABLE);
    }
    if (!ControllersStarted()) return;
    SDL_GameControllerEventState(SDL_IGNORE);
    for (Uint32 type = ControllerEventsFirst; type <= ControllerEventsLast; ++type)
        SDL_EventState(type, SDL_ENABLE);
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
            free->controller.reset(SDL_GameControllerOpen(device));
            if (free->controller) {
                free->joystick = SDL_GameControllerGetJoystick(free->controller.get());
            }
        }
        // A pad whose mapping fails to open is still read raw.
        if (free->joystick == nullptr) {
            free->rawJoystick.reset(SDL_JoystickOpen(device));
            free->joystick = free->rawJoystick.get();
        }
        if (free->joystick != nullptr) free->id = id;
    }
}

void SdlInputHost::TakePresses(Presses* presses) {
    for (const auto& [first, last] : {std::pair{JoystickEventsFirst, JoystickEventsLast},
                                      std::pair{ControllerEventsFirst, ControllerEventsLast}}) {
        int count = 0;
        do {
            count = SDL_PeepEvents(pads_->events.data(), static_cast<int>(pads_->events.size()),
                                   SDL_GETEVENT, first, last);
            for (int i = 0; i < count && presses != nullptr; ++i)
                Note(pads_->events[static_cast<size_t>(i)], *presses);
        } while (count == static_cast<int>(pads_->events.size()));
    }
}

void SdlInputHost::Note(const SDL_Event& event, Presses& presses) const {
    switch (event.type) {
        // A pad read as a game controller speaks through the controller events, which SDL
        // makes from its joystick events by the pad's mapping.
        case SDL_JOYBUTTONDOWN: {
            const Pad* pad = pads_->Find(event.jbutton.which);
            if (pad != nullptr && pad->controller == nullptr && event.jbutton.button < 32) {
                presses.buttons |= 1u << event.jbutton.button;
            }
            break;
        }
        case SDL_JOYAXISMOTION: {
            const Pad* pad = pads_->Find(event.jaxis.which);
            if (pad == nullptr || pad->controller != nullptr) break;
            if (event.jaxis.axis == 0) presses.ReachX(event.jaxis.value);
            if (event.jaxis.axis == 1) presses.ReachY(event.jaxis.value);
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN: {
            const Pad* pad = pads_->Find(event.cbutton.which);
            if (pad == nullptr || pad->controller == nullptr) break;
            if (event.cbutton.button < 32) presses.buttons |= 1u << event.cbutton.button;
            // The d-pad is a stick pushed all the way.
            switch (event.cbutton.button) {
                case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
                    presses.ReachX(-32768);
                    break;
                case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
                    presses.ReachX(32767);
                    break;
                case SDL_CONTROLLER_BUTTON_DPAD_UP:
                    presses.ReachY(-32768);
                    break;
                case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
                    presses.ReachY(32767);
                    break;
                default:
                    break;
            }
            break;
        }
        case SDL_CONTROLLERAXISMOTION: {
            const Pad* pad = pads_->Find(event.caxis.which);
            if (pad == nullptr || pad->controller == nullptr) break;
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) presses.ReachX(event.caxis.value);
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) presses.ReachY(event.caxis.value);
            break;
        }
        default:  // hats reach controllers through their mapping; raw pads' hats give nothing
            break;
    }
}

void SdlInputHost::ForgetJoystickPresses() {
    // With no pad open, no press can be waiting.
    if (SDL_WasInit(SDL_INIT_JOYSTICK) == 0 || OpenPads() == 0) return;
    // What the system holds for the pads comes out now, to be dropped with the rest.
    FollowPlugging();
    TakePresses(nullptr);
}

bool SdlInputHost::ReadJoystick(JoystickReading& reading) {
    if (SDL_WasInit(SDL_INIT_JOYSTICK) == 0) return false;
    FollowPlugging();

    int16_t x = 0;
    int16_t y = 0;
    uint32_t buttons = 0;
    bool any = false;
    for (const Pad& pad : pads_->slots) {
        if (!pad.Open()) continue;
        any = true;
        if (pad.controller != nullptr) {
            SDL_GameController* c = pad.controller.get();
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
        const int count = SDL_JoystickNumButtons(joy);
        for (int i = 0; i < count && i < 32; ++i) {
            if (SDL_JoystickGetButton(joy, i) != 0) buttons |= 1u << i;
        }
    }
    Presses presses;
    presses.xLow = presses.xHigh = x;
    presses.yLow = presses.yHigh = y;
    TakePresses(&presses);
    if (!any) return false;
    reading.Min = 0;
    reading.Max = 65535;
    reading.X = x + AxisShift;
    reading.Y = y + AxisShift;
    reading.Buttons = buttons;
    reading.PressedButtons = presses.buttons;
    reading.Swept = true;
    reading.XLow = presses.xLow + AxisShift;
    reading.XHigh = presses.xHigh + AxisShift;
    reading.YLow = presses.yLow + AxisShift;
    reading.YHigh = presses.yHigh + AxisShift;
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
