#pragma once

#include "app/platform/sdl_platform.h"

namespace velmora {

// Windows: the shell through SDL's own driver, the system's message box. The session's end
// (WM_ENDSESSION) already comes as a quit event from SDL, and a lost display is no event a
// program sees: nothing to catch or watch.
class WindowsPlatform final : public SdlPlatform {
  public:
    std::unique_ptr<Desktop> DesktopFor(SDL_Window* window) override;
    void ShowBox(SDL_Window* owner, const std::string& caption, const std::string& text) override;
};

}  // namespace velmora
