#pragma once

#include "app/platform/platform.h"

namespace velmora {

// What SDL's portable calls give on any system: the common ground the platforms build on, and
// what a desktop-less driver (the tests' dummy video) gets.
class SdlPlatform : public Platform {
  public:
    int RunOwnJob(int, char**) override { return -1; }
    VideoStart StartVideo() override;
    void WatchSession(std::function<void()>) override {}
    void StopWatchingSession() override {}
    void PrepareWindowSurface() override;
    std::unique_ptr<Desktop> DesktopFor(SDL_Window* window) override;
    bool HintWindowsWork() const override { return false; }
    void ShowBox(SDL_Window* owner, const std::string& caption, const std::string& text) override;
    // The blocking loop of the desktops.
    void RunLoop(MainLoop& loop) override;
};

}  // namespace velmora
