#pragma once

#include <optional>

#include "app/platform/linux/session_end.h"
#include "app/platform/sdl_platform.h"

namespace velmora {

// Linux: an X11 server or a Wayland compositor, chosen by SDL's video driver; the desktop's
// dialog tools for the error box; SIGHUP and a lost X connection as ends of the session.
class LinuxPlatform final : public SdlPlatform {
  public:
    int RunOwnJob(int argc, char** argv) override;
    VideoStart StartVideo() override;
    void WatchSession(std::function<void()> saveWithoutDisplay) override;
    void StopWatchingSession() override;
    void PrepareWindowSurface() override;
    std::unique_ptr<Desktop> DesktopFor(SDL_Window* window) override;
    bool HintWindowsWork() const override;
    void ShowBox(SDL_Window* owner, const std::string& caption, const std::string& text) override;

  private:
    std::optional<SessionEnd> session_;
};

}  // namespace velmora
