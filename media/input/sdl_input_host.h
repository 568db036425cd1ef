#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "media/input/input_host.h"

struct SDL_Window;

namespace velmora {

// The host's input as SDL reports it: the keyboard state of SDL's event processing, every
// pad plugged in, and whether the main window holds the keyboard focus.
//
// Keyboard state is current as of the last time the application's event loop pumped
// events. Pads are looked for at every joystick read: one plugged in is opened then, one
// pulled out is closed then and adds nothing more. A pad SDL knows a mapping for (its
// built-in list, SDL_GAMECONTROLLERCONFIG, or a mapping file given here) is read as a game
// controller: d-pad and left stick for the directions, its buttons in SDL's order, so the
// south button (A, cross) is the first. Any other pad is read raw: its first three axes and
// first 32 buttons. Joystick events stay off, since the devices are polled and moving a
// stick should not wake the event loop.
class SdlInputHost final : public InputHost {
  public:
    // With no window, any window of this program holding the focus counts.
    explicit SdlInputHost(SDL_Window* mainWindow = nullptr);
    ~SdlInputHost() override;
    SdlInputHost(const SdlInputHost&) = delete;
    SdlInputHost& operator=(const SdlInputHost&) = delete;

    // Binds the focus test to a re-created main window.
    void SetMainWindow(SDL_Window* mainWindow) { mainWindow_ = mainWindow; }

    // Adds the game-controller mappings of a file in SDL's mapping format, when the file
    // exists. Returns an error text when it exists but cannot be read; empty otherwise.
    std::string LoadControllerMappings(const std::string& path);

    bool MainWindowFocused() override;
    bool ReadKeyboard(KeyStateTable& keys) override;
    // Every pad plugged in counts: buttons held on any, and on each axis the pad pushed
    // furthest. False when no pad is plugged in.
    bool ReadJoystick(JoystickReading& reading) override;

    // The pads open now, and how many of them are read as game controllers.
    size_t OpenPads() const;
    size_t OpenControllers() const;

  private:
    struct Pads;
    void FollowPlugging();

    SDL_Window* mainWindow_;
    std::unique_ptr<Pads> pads_;
};

}  // namespace velmora
