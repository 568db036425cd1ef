#pragma once

#include <memory>

#include "media/input/input_host.h"

struct SDL_Window;

namespace velmora {

// The host's input as SDL reports it: the keyboard state of SDL's event processing, the
// first joystick present, and whether the main window holds the keyboard focus.
//
// Keyboard state is current as of the last time the application's event loop pumped
// events. Joysticks are opened when they appear and closed when they go; joystick events
// are switched off, since the devices are polled and moving a stick should not wake the
// event loop.
class SdlInputHost final : public InputHost {
  public:
    // With no window, any window of this program holding the focus counts.
    explicit SdlInputHost(SDL_Window* mainWindow = nullptr);
    ~SdlInputHost() override;
    SdlInputHost(const SdlInputHost&) = delete;
    SdlInputHost& operator=(const SdlInputHost&) = delete;

    // Binds the focus test to a re-created main window.
    void SetMainWindow(SDL_Window* mainWindow) { mainWindow_ = mainWindow; }

    bool MainWindowFocused() override;
    bool ReadKeyboard(KeyStateTable& keys) override;
    bool ReadJoystick(JoystickReading& reading) override;

  private:
    struct Joystick;
    SDL_Window* mainWindow_;
    std::unique_ptr<Joystick> joystick_;
};

}  // namespace velmora
