#pragma once

#include <functional>

#include "app/platform/sdl_platform.h"

namespace velmora {

// The browser: one canvas in a page, SDL's Emscripten drivers for it, the page's own message
// box. The page cannot block, so the loop runs one pass per animation frame; a tab in the
// background gets no frames and the game stands still. Leaving the page stores what a close
// stores.
class WebPlatform final : public SdlPlatform {
  public:
    void WatchSession(std::function<void()> saveWithoutDisplay) override;
    void StopWatchingSession() override;
    void PrepareWindowSurface() override;
    void ShowBox(SDL_Window* owner, const std::string& caption, const std::string& text) override;
    void RunLoop(MainLoop& loop) override;

    // From the page: it is being left, and a box was dismissed.
    void PageLeft();
    void BoxDismissed();

  private:
    static void Pass(void* platform);

    MainLoop* loop_ = nullptr;
    std::function<void()> saveWithoutDisplay_;
    // The boxes the page shows now: the loop waits while any is open, as behind a desktop's
    // modal box.
    int boxesOpen_ = 0;
};

}  // namespace velmora
